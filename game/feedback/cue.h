#pragma once
// A thing's visible answer to a tap, one that changes nothing: it shakes (a bell swings), its plate
// flashes once, and a caption shows and fades. Whoever answers the tap plays the sound; a cue only
// shows. It starts on its own operation `Play` (a button that always answers: the bell) or when the
// game refuses the thing it is named for (`on`): a Moves operation whose needs are not met
// ("Item1use1no04", the door without the key) or a lock's component ("No04box1Answer", a wrong code).
// The scene says what moves, whether the plate flashes and which caption shows, so a new refusal is a
// scene field, not code.
//
// Nothing on it repeats faster than 3 times a second: the throw is one slow, dying wobble and the
// flash comes once.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
class World;
}  // namespace eng

namespace game {

class Cue : public eng::Component {
public:
    enum class Motion { Shake, Swing };

    static constexpr double kMotionSeconds = 0.6;
    static constexpr double kMotionHz = 2.5;            // under 3 Hz, the fastest anything may repeat
    static constexpr float kShakeUnits = 18;            // the widest sideways throw, in canvas units
    static constexpr float kSwingDegrees = 14;          // the widest swing
    static constexpr double kFlashSeconds = 0.4;        // one flash, up and down
    static constexpr eng::Color kFlashTint{0.85f, 0.22f, 0.15f, 0.65f};  // a red wash over the plate, at its peak
    static constexpr double kCaptionSeconds = 1.4;      // the caption in full, then its fade
    static constexpr double kCaptionFadeSeconds = 0.4;

    std::string on;                   // the refusal that starts it; empty: only Play does
    eng::Ref<eng::Object> moves;      // what shakes or swings; empty: its own object
    Motion motion = Motion::Shake;
    bool flash = false;               // its own object's picture flashes once
    eng::Ref<eng::Object> caption;    // an object with Text (and an Image behind it), hidden until shown

    void Play();
    // Whether anything of it is still showing.
    bool showing() const;

    void awake() override;
    void update() override;
    void draw(eng::Canvas& canvas, const eng::Rect& r) override;

    static void registerType(eng::Registry& r);

private:
    eng::Object& mover() const;
    void settle();          // the thing back where it rests
    void hideCaption();
    void setCaptionOpacity(float opacity);

    double startedAt_ = -1;  // game time of the last Play; < 0: at rest
    float restX_ = 0, restRotation_ = 0;
    float textAlpha_ = 1, backAlpha_ = 1;  // the caption's own opacities, faded from
};

// Starts every cue named for `refusal`: the Moves operation or the lock component that just said no.
void showRefusal(eng::World& world, std::string_view refusal);

}  // namespace game
