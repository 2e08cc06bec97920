/*
 * Plays a short animation from a single start time. Play records where things rest and stamps
 * startedAt_; update then works out the motion and the caption's fade from the time elapsed, and
 * draw does the same for the flash, until update puts everything back and sets startedAt_ to -1.
 * showRefusal calls Play on the active cues whose name matches.
 */
#include "game/feedback/cue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// The longest of the three parts: 0.6, 0.4 and 1.4 + 0.4 give 1.8 seconds, whether or not a
// caption is set.
constexpr double kShowingSeconds = std::max({Cue::kMotionSeconds, Cue::kFlashSeconds, Cue::kCaptionSeconds + Cue::kCaptionFadeSeconds});

// The throw at `t` seconds in, from -1 to 1: a wobble that dies away and ends at rest.
float throwAt(double t) {
    if (t >= Cue::kMotionSeconds) return 0;
    // 0.6 seconds at 2.5 Hz make one and a half swings. At t = 0.1 the sine is 1 and the throw
    // 0.83, about 15 units of shake; at 0.3 the throw is -0.5, so -9 units.
    return static_cast<float>((1 - t / Cue::kMotionSeconds) * std::sin(2 * std::numbers::pi * Cue::kMotionHz * t));
}

}  // namespace

void Cue::awake() {
    if (caption) caption->setActive(false);
}

eng::Object& Cue::mover() const { return moves ? *moves : object(); }

void Cue::Play() {
    // Only from rest: a Play during the motion would otherwise record a displaced position, and
    // the thing would settle there.
    if (startedAt_ < 0) {
        restX_ = mover().localPosition().x;
        restRotation_ = mover().rotation();
    }
    // A visible caption may be partly faded, so its own opacities are read only while it is
    // hidden; hideCaption restores them for this.
    if (caption && !caption->activeSelf()) {
        if (const auto* text = caption->get<eng::Text>()) textAlpha_ = text->color.a;
        if (const auto* back = caption->get<eng::Image>()) backAlpha_ = back->color.a;
    }
    startedAt_ = world().time();
    if (caption) {
        setCaptionOpacity(1);
        caption->setActive(true);
    }
    world().markVisualChange();
}

bool Cue::showing() const { return startedAt_ >= 0; }

void Cue::update() {
    if (startedAt_ < 0) return;
    const double t = world().time() - startedAt_;
    if (motion == Motion::Shake) mover().setLocalX(restX_ + kShakeUnits * throwAt(t));
    else mover().setRotation(restRotation_ + kSwingDegrees * throwAt(t));
    // Full until 1.4 seconds, then linear: at t = 1.6 the opacity is 0.5. The max keeps a late
    // frame from going below 0.
    if (caption && t >= kCaptionSeconds)
        setCaptionOpacity(static_cast<float>(std::max(0.0, 1 - (t - kCaptionSeconds) / kCaptionFadeSeconds)));
    world().markVisualChange();
    if (t >= kShowingSeconds) {
        settle();
        hideCaption();
        startedAt_ = -1;
    }
}

void Cue::settle() {
    if (motion == Motion::Shake) mover().setLocalX(restX_);
    else mover().setRotation(restRotation_);
}

void Cue::hideCaption() {
    if (!caption) return;
    caption->setActive(false);
    setCaptionOpacity(1);
}

// Needs caption to be set; its callers check. It scales the recorded opacities, so a backing
// authored at 0.8 fades from 0.8 and not from 1.
void Cue::setCaptionOpacity(float opacity) {
    if (auto* text = caption->get<eng::Text>()) text->color.a = textAlpha_ * opacity;
    if (auto* back = caption->get<eng::Image>()) {
        eng::Color c = back->color;
        c.a = backAlpha_ * opacity;
        back->setColor(c);
    }
}

void Cue::draw(eng::Canvas& canvas, const eng::Rect& r) {
    if (!flash || startedAt_ < 0) return;
    const double t = world().time() - startedAt_;
    if (t >= kFlashSeconds) return;
    eng::Color tint = kFlashTint;
    // Half a sine wave: nothing at 0, the full tint at 0.2 and nothing again at 0.4 seconds.
    tint.a *= static_cast<float>(std::sin(std::numbers::pi * t / kFlashSeconds));
    const eng::Image* image = object().get<eng::Image>();
    if (image && !image->picture().empty()) canvas.picture(image->picture(), r, tint, object().rotation());
    else canvas.fillRect(r, tint, object().rotation());
}

void Cue::registerType(eng::Registry& r) {
    r.add<Cue>("Cue")
        .field("on", &Cue::on, "the refusal that starts it: a Moves operation (\"Item1use1no04\") or a lock's component (\"No04box1Answer\")")
        .field("moves", &Cue::moves, "the object that shakes or swings (its own object when unset)")
        .field<std::string>("motion", std::function<void(Cue&, const eng::Json&, eng::FieldContext&)>([](Cue& c, const eng::Json& j, eng::FieldContext& ctx) {
                                const std::string s = eng::FieldCodec<std::string>::read(j, ctx);
                                if (s == "shake") c.motion = Motion::Shake;
                                else if (s == "swing") c.motion = Motion::Swing;
                                else ctx.fail("must be \"shake\" or \"swing\"");
                            }),
                            "\"shake\" (the default: sideways) or \"swing\" (turning about its centre)")
        .field("flash", &Cue::flash, "whether its own object's picture flashes once (false)")
        .field("caption", &Cue::caption, "an object with a Text (and an Image behind it) shown for a moment, then faded; hidden until then")
        .op("Play", &Cue::Play);
}

void showRefusal(eng::World& world, std::string_view refusal) {
    // Gathered first, so Play, which switches captions on, does not run while the live components
    // are being walked.
    std::vector<Cue*> named;
    for (eng::Component* c : world.liveComponents())
        if (auto* cue = dynamic_cast<Cue*>(c); cue && c->alive() && c->isActiveAndEnabled() && cue->on == refusal) named.push_back(cue);
    for (Cue* cue : named) cue->Play();
}

}  // namespace game
