#include "tools/solver/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/feedback/cue.h"
#include "game/inventory/item_waku.h"
#include "engine/ui/tappable.h"
#include "game/puzzles/number_lock.h"
#include "game/game_settings.h"
#include "game/register_game.h"
#include "game/rooms/moves.h"
#include "game/rooms/playing_picture.h"
#include "game/screens/fade_manager.h"
#include "game/state/flags.h"

namespace tools {
namespace {

constexpr int kMaxSettleFrames = 60 * 30;  // a screen that is still moving after 30 s never settles
constexpr double kSearchFrameSeconds = 0.25;

const eng::Object* rootOf(const eng::Object& o) {
    const eng::Object* r = &o;
    while (r->parent()) r = r->parent();
    return r;
}

// One table of picture names for every world of the run, so states of different worlds compare;
// the worlds play in threads of their own.
struct PictureNames {
    std::mutex lock;
    std::deque<std::string> names;  // a deque: a name read while another is added stays where it is
    std::unordered_map<std::string, std::int32_t> ids;
};
PictureNames& pictureNames() {
    static PictureNames names;
    return names;
}

std::uint16_t entryObject(std::string_view s, size_t at) {
    std::uint16_t idx;
    std::memcpy(&idx, s.data() + at, sizeof idx);
    return idx;
}

// Lock n is the lock of kLocks[n - 1], the row it plays.
int lockNumberOf(const game::NumberLock& lock) {
    for (size_t n = 0; n < game::kLocks.size(); ++n)
        if (&game::kLocks[n] == &lock.row()) return static_cast<int>(n) + 1;
    return 0;
}

}  // namespace

LevelPlayer::LevelPlayer(const SolveOptions& options, bool exact) : options_(options), exact_(exact) { start(); }
LevelPlayer::~LevelPlayer() = default;

void LevelPlayer::start() {
    hw_ = std::make_unique<eng::RecordingWorld>(game::registerGame);
    prefs_ = std::make_unique<MemoryPreferences>();
    hw_->platform.prefs = prefs_.get();
    // The video networks never fill: a video's reward is a hint, never progress, and a video up on
    // the screen (the app in the background until it is closed) would be part of no state, so the
    // states after it would depend on which world played it and what it had played before.
    hw_->ads.video.fillRate = hw_->ads.fallback.fillRate = 0;
    const std::string settings = options_.contentDir + "/settings.json";
    try {
        hw_->settings = eng::Settings::read(settings, game::requiredSettings());
    } catch (const std::exception&) {
        // The scene may need none; a link that needs one writes its error line when tapped.
    }
    hw_->world.setContentDir(options_.contentDir);
    heldNoted_ = false;
    codesKnown_ = 0;
    if (!hw_->world.loadSceneNow(options_.scene)) {
        error_ = hw_->log.lines().empty() ? "cannot load " + options_.scene : hw_->log.lines().back();
        return;
    }
    collect();
    if (objects_.size() > 0xFFFF) error_ = options_.scene + ": more objects than a state can name";
    hw_->frames(1);
    initialFrames_ = 1 + settle();
    initial_.clear();
    for (size_t i = 0; i < objects_.size(); ++i) initial_.push_back(stateOf(i));
    wanted_ = initial_;
    noteCluesInFront();
    hw_->log.clear();
}

// ---- the state

void LevelPlayer::capture(std::string& out) {
    out.resize(kHeaderBytes);
    const auto& f = flags_->flags;
    for (size_t byte = 0; byte < kFlagBytes; ++byte) {  // eight flags a byte, flag 8n + k in bit k
        unsigned bits = 0;
        for (unsigned k = 0; k < 8; ++k) bits |= static_cast<unsigned>(f[byte * 8 + k]) << k;
        out[byte] = static_cast<char>(bits);
    }
    out[kFlagBytes] = static_cast<char>(codesKnown_);
    if (changedSinceHeld()) {
        // A move changes a few objects: the held state's entries, with those read again, both
        // in object order.
        size_t p = kHeaderBytes;
        for (const std::uint16_t i : changed_) {
            for (; p < held_.size() && entryObject(held_, p) < i; p += kEntryBytes) out.append(held_, p, kEntryBytes);
            if (p < held_.size() && entryObject(held_, p) == i) p += kEntryBytes;
            appendEntry(out, i);
        }
        out.append(held_, p);
    } else {
        for (size_t i = 0; i < objects_.size(); ++i) appendEntry(out, i);
    }
    held_ = out;
    noteHeld();
}

// The object's entry, when it differs from the new game.
void LevelPlayer::appendEntry(std::string& out, size_t i) {
    const ObjectState st = stateOf(i);
    if (st == initial_[i]) return;
    char entry[kEntryBytes];
    const std::uint16_t idx = static_cast<std::uint16_t>(i);
    std::memcpy(entry, &idx, 2);
    entry[2] = st.active ? 1 : 0;
    std::memcpy(entry + 3, &st.x, 4);
    std::memcpy(entry + 7, &st.y, 4);
    std::memcpy(entry + 11, &st.picture, 4);
    out.append(entry, kEntryBytes);
}

bool LevelPlayer::changedSinceHeld() {
    const std::vector<eng::Object*>* changed = hw_->world.objectsChanged();
    if (!heldNoted_ || !changed) return false;
    changed_.clear();
    for (const eng::Object* o : *changed)
        if (auto it = indexOf_.find(o); it != indexOf_.end()) changed_.push_back(it->second);
    std::sort(changed_.begin(), changed_.end());
    return true;
}

void LevelPlayer::noteHeld() {
    hw_->world.noteObjectChanges();
    heldNoted_ = true;
}

void LevelPlayer::restore(std::string_view state) {
    auto& f = flags_->flags;
    for (size_t byte = 0; byte < kFlagBytes; ++byte) {
        const auto bits = static_cast<unsigned char>(state[byte]);
        for (unsigned k = 0; k < 8; ++k) f[byte * 8 + k] = (bits >> k) & 1;
    }
    codesKnown_ = static_cast<std::uint8_t>(state[kFlagBytes]);
    for (size_t p = kHeaderBytes; p < state.size(); p += kEntryBytes) {
        ObjectState& st = wanted_[entryObject(state, p)];
        st.active = state[p + 2] != 0;
        std::memcpy(&st.x, state.data() + p + 3, 4);
        std::memcpy(&st.y, state.data() + p + 7, 4);
        std::memcpy(&st.picture, state.data() + p + 11, 4);
    }
    // Only what may differ needs writing: what differs from the new game in the held state or in
    // the one wanted, and what changed since the world held it; when that cannot be told, all.
    if (changedSinceHeld()) {
        for (const std::uint16_t i : changed_) write(i, wanted_[i]);
        for (size_t p = kHeaderBytes; p < held_.size(); p += kEntryBytes) write(entryObject(held_, p), wanted_[entryObject(held_, p)]);
        for (size_t p = kHeaderBytes; p < state.size(); p += kEntryBytes) write(entryObject(state, p), wanted_[entryObject(state, p)]);
    } else {
        for (size_t i = 0; i < objects_.size(); ++i) write(i, wanted_[i]);
    }
    // A lock's digits live in the lock: its wheels are turned by the lock's own operation until
    // they show the digit wanted.
    for (Lock& l : locks_)
        for (size_t w = 0; w < l.wheelImages.size(); ++w) {
            const std::int32_t want = wanted_[l.wheelObjects[w]].picture;
            for (size_t turns = 0; pictureOf(l.wheelObjects[w]) != want && turns <= l.lock->boxPicture.size(); ++turns) l.push[w]->call(*l.lock);
        }
    for (size_t p = kHeaderBytes; p < state.size(); p += kEntryBytes) {
        const size_t i = entryObject(state, p);
        wanted_[i] = initial_[i];
    }
    held_.assign(state.data(), state.size());
    noteHeld();
    // What components keep in step with the flags and pictures in their updates (a cover that
    // takes taps only while its flag is set) is brought up to the state put back, in a frame that
    // lets no time pass: the moves offered must not depend on the state the world held before.
    hw_->world.step(0);
}

void LevelPlayer::write(size_t i, const ObjectState& st) {
    if (stateOf(i) == st) return;  // a wheel's picture, which differs, is the lock's to turn
    eng::Object& o = *objects_[i];
    o.setActive(st.active);
    const eng::Vec3 pos = o.localPosition();
    o.setLocalPosition({st.x, st.y, pos.z});
    if (images_[i] && !isWheel_[i]) images_[i]->setPicture(st.picture < 0 ? std::string() : pictureName(st.picture));
}

LevelPlayer::ObjectState LevelPlayer::stateOf(size_t i) {
    const eng::Object& o = *objects_[i];
    const eng::Vec3 p = o.localPosition();
    return {o.activeSelf(), p.x, p.y, pictureOf(i)};
}

// The picture's number, -1 for none; its name is looked up only when it has changed since last read.
std::int32_t LevelPlayer::pictureOf(size_t i) {
    const eng::Image* image = images_[i];
    if (!image) return -1;
    PictureSeen& seen = picturesSeen_[i];
    if (!seen.read || seen.changes != image->pictureChanges()) {
        const std::string& name = image->picture();
        seen = {.changes = image->pictureChanges(), .id = name.empty() ? -1 : intern(name), .read = true};
    }
    return seen.id;
}

std::int32_t LevelPlayer::intern(const std::string& picture) {
    PictureNames& table = pictureNames();
    const std::lock_guard hold(table.lock);
    auto [it, added] = table.ids.try_emplace(picture, static_cast<std::int32_t>(table.names.size()));
    if (added) table.names.push_back(picture);
    return it->second;
}

std::string LevelPlayer::pictureName(std::int32_t id) {
    PictureNames& table = pictureNames();
    const std::lock_guard hold(table.lock);
    return table.names[static_cast<size_t>(id)];
}

// A lock's code is read when one of its clue views is in front with nothing over it: no close-up
// and no window.
void LevelPlayer::noteCluesInFront() {
    const int view = viewInFront();
    if (!options_.clues || view < 0 || closeUpInFront() >= 0 || openWindow()) return;
    for (const Lock& l : locks_) {
        const auto& clues = l.lock->row().clueViews;
        if (std::find(clues.begin(), clues.end(), view) != clues.end()) codesKnown_ = static_cast<std::uint8_t>(codesKnown_ | 1u << (l.number - 1));
    }
}

// ---- moves

std::vector<MoveRef> LevelPlayer::moves() {
    std::vector<MoveRef> out;
    // While a window is open, only its own buttons are moves: the rest of the screen is
    // behind it (a player could reach the item bar past a window, but nothing is gained).
    const eng::Object* window = openWindow();
    for (size_t b = 0; b < buttons_.size(); ++b)
        if (!isWheelButton_[b] && (!window || rootOf(buttons_[b]->object()) == window) && tappable(*buttons_[b]))
            out.push_back({MoveRef::Button, static_cast<std::uint32_t>(b)});
    for (size_t n = 0; n < locks_.size(); ++n) {
        const Lock& l = locks_[n];
        // Turning the wheels to the answer is a move once the player knows the code.
        if (options_.clues && !(codesKnown_ >> (l.number - 1) & 1)) continue;
        bool all = !l.wheelButtons.empty(), atAnswer = true;
        for (size_t w = 0; w < l.wheelButtons.size(); ++w) {
            if (!l.wheelButtons[w] || !tappable(*l.wheelButtons[w])) all = false;
            if (l.wheelImages[w]->picture() != l.lock->boxPicture[static_cast<size_t>(l.lock->row().digit(static_cast<int>(w)))]) atAnswer = false;
        }
        // Turned only when the lock's condition holds: the digits would open nothing before, and
        // they stay where they were turned.
        const game::LockRow& row = l.lock->row();
        const auto& f = flags_->flags;
        const bool condition = (row.needsSet == game::LockRow::kNoFlag || f[static_cast<size_t>(row.needsSet)]) &&
                               (row.needsClear == game::LockRow::kNoFlag || !f[static_cast<size_t>(row.needsClear)]);
        if (all && !atAnswer && condition) out.push_back({MoveRef::Lock, static_cast<std::uint32_t>(n)});
    }
    return out;
}

const std::string* LevelPlayer::lockType(int number) const {
    for (const Lock& l : locks_)
        if (l.number == number) return &l.lock->typeName();
    return nullptr;
}

std::string LevelPlayer::label(const MoveRef& m) const {
    if (m.kind == MoveRef::Button) return "tap " + buttons_[m.index]->object().name();
    const Lock& l = locks_[m.index];
    return "turn lock " + std::to_string(l.number) + " to " + l.lock->row().answer;
}

std::vector<std::string> LevelPlayer::operations(const MoveRef& m) const {
    std::vector<std::string> out;
    if (m.kind == MoveRef::Button) {
        for (const eng::Binding& b : buttons_[m.index]->onClick) out.push_back(b.label);
    } else {
        for (const eng::Button* w : locks_[m.index].wheelButtons)
            for (const eng::Binding& b : w->onClick) out.push_back(b.label);
    }
    return out;
}

MoveOutcome LevelPlayer::apply(const MoveRef& m, Step* record) {
    hw_->audio.events.clear();  // the search makes millions of taps and listens to none of them
    std::vector<std::pair<eng::Object*, int>> taps;  // object, times
    if (m.kind == MoveRef::Button) {
        taps.emplace_back(&buttons_[m.index]->object(), 1);
    } else {
        const Lock& l = locks_[m.index];
        for (size_t w = 0; w < l.wheelButtons.size(); ++w) {
            const int highest = l.lock->row().highestDigit;
            const int now = digitShown(l, w), want = l.lock->row().digit(static_cast<int>(w));
            taps.emplace_back(&l.wheelButtons[w]->object(), ((want - now) % (highest + 1) + highest + 1) % (highest + 1));
        }
    }
    if (record) record->label = label(m);
    for (auto [o, times] : taps)
        for (int t = 0; t < times; ++t) {
            const eng::Rect r = o->screenRect();
            if (record) record->taps.push_back({o->name(), r.centreX(), r.centreY()});
            hw_->world.press(r.centreX(), r.centreY());
            hw_->world.release();
            hw_->frames(1);
            if (left()) break;
        }
    const int frames = settle();
    if (record) record->settleFrames = frames;
    if (left()) {
        objectsGone_ = true;
        return hw_->world.sceneName() == options_.goalScene ? kGoal : kOtherScene;
    }
    if (frames >= kMaxSettleFrames) return kStuck;
    noteCluesInFront();
    if (record && rooms_ && items_) {
        record->hasStrips = true;
        record->roomsX = rooms_->localPosition().x;
        record->itemsX = items_->localPosition().x;
    }
    return kStays;
}

// ---- overlays

bool LevelPlayer::onlyOverlaysDiffer(std::string_view a, std::string_view b) const {
    if (a.substr(0, kHeaderBytes) != b.substr(0, kHeaderBytes)) return false;
    // The entries are in object order: compare those outside the overlays one by one.
    size_t p = kHeaderBytes, q = kHeaderBytes;
    for (;;) {
        while (p < a.size() && inOverlay_[entryObject(a, p)]) p += kEntryBytes;
        while (q < b.size() && inOverlay_[entryObject(b, q)]) q += kEntryBytes;
        if (p >= a.size() || q >= b.size()) return p >= a.size() && q >= b.size();
        if (a.substr(p, kEntryBytes) != b.substr(q, kEntryBytes)) return false;
        p += kEntryBytes;
        q += kEntryBytes;
    }
}

std::string LevelPlayer::overlayPart(std::string_view state) const {
    std::string out(state.substr(0, kHeaderBytes));
    for (size_t p = kHeaderBytes; p < state.size(); p += kEntryBytes)
        if (inOverlay_[entryObject(state, p)]) out.append(state.substr(p, kEntryBytes));
    return out;
}

std::string LevelPlayer::progressOf(std::string_view state) {
    std::string s;
    for (int i = 1; i < kFlags; ++i) {
        if (i >= game::Flag::selected(1) && i <= game::Flag::selected(game::kItemSlots)) continue;
        if ((state[static_cast<size_t>(i / 8)] >> (i % 8)) & 1) s += (s.empty() ? "" : " ") + std::to_string(i);
    }
    return s.empty() ? "none" : s;
}

// ---- what is in front

int LevelPlayer::viewInFront() const {
    if (!rooms_) return -1;
    const float n = 1 - rooms_->localPosition().x / game::Moves::kSpacing;
    return std::fabs(n - std::round(n)) < 1e-3f ? static_cast<int>(std::round(n)) : -1;
}
int LevelPlayer::closeUpInFront() const {
    if (!items_) return -1;
    const float k = items_->localPosition().x / game::Moves::kSpacing;
    return k >= 0 && std::fabs(k - std::round(k)) < 1e-3f ? static_cast<int>(std::round(k)) : -1;
}
std::vector<std::pair<int, std::string>> LevelPlayer::viewPlaces() const {
    std::vector<std::pair<int, std::string>> out;
    if (rooms_)
        for (auto& ch : rooms_->children()) {
            const float n = 1 + ch->localPosition().x / game::Moves::kSpacing;
            if (n >= 1 && std::fabs(n - std::round(n)) < 1e-3f) out.emplace_back(static_cast<int>(std::round(n)), ch->name());
        }
    return out;
}
std::vector<std::pair<int, std::string>> LevelPlayer::closeUpPlaces() const {
    std::vector<std::pair<int, std::string>> out;
    if (items_)
        for (auto& ch : items_->children()) {
            const float k = -ch->localPosition().x / game::Moves::kSpacing;
            if (k >= 0 && std::fabs(k - std::round(k)) < 1e-3f) out.emplace_back(static_cast<int>(std::round(k)), ch->name());
        }
    return out;
}

// The topmost window that is open: a root that the scene file places off the canvas and that now
// lies on it.
const eng::Object* LevelPlayer::openWindow() const {
    const eng::Object* top = nullptr;
    const eng::Size canvas = hw_->world.canvasSize();
    for (const eng::Object* w : windows_) {
        const eng::Rect r = w->screenRect();
        if (w->activeInHierarchy() && r.x + r.w > 0 && r.x < canvas.w) top = w;
    }
    return top;
}

// ---- the scene's parts

void LevelPlayer::collect() {
    objects_.clear();
    images_.clear();
    buttons_.clear();
    locks_.clear();
    bound_.clear();
    objectsGone_ = false;
    indexOf_.clear();
    hw_->world.forEachObject([&](eng::Object& o) {
        indexOf_[&o] = static_cast<std::uint16_t>(objects_.size());
        objects_.push_back(&o);
        // A picture that follows a sound (the window, open while the water is heard) is no part
        // of the level's state, as the sound is not.
        images_.push_back(o.get<game::PlayingPicture>() ? nullptr : o.get<eng::Image>());
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<eng::Button*>(c.get())) buttons_.push_back(b);
    });
    picturesSeen_.assign(objects_.size(), PictureSeen{});
    rooms_ = items_ = nullptr;
    if (auto* moves = hw_->world.findActive<game::Moves>()) {
        rooms_ = moves->PanelRooms.get();
        items_ = moves->PanelItems.get();
    }
    windows_.clear();
    const eng::Size canvas = hw_->world.canvasSize();
    for (const auto& r : hw_->world.sceneRoots()) {
        const eng::Rect rect = r->screenRect();
        if (rect.x + rect.w <= 0 || rect.x >= canvas.w) windows_.push_back(r.get());
    }
    inOverlay_.assign(objects_.size(), false);
    for (size_t i = 0; i < objects_.size(); ++i) {
        inOverlay_[i] = std::find(windows_.begin(), windows_.end(), rootOf(*objects_[i])) != windows_.end();
        for (const eng::Object* o = objects_[i]; o && items_; o = o->parent())
            if (o == items_) inOverlay_[i] = true;
    }
    buttonObject_.clear();
    for (eng::Button* b : buttons_) buttonObject_.push_back(indexOf_.at(&b->object()));
    isWheel_.assign(objects_.size(), false);
    isWheelButton_.assign(buttons_.size(), false);
    flags_ = hw_->world.findActive<game::FlagManager>();
    fade_ = hw_->world.findActive<game::FadeManager>();  // the scene's own: it lasts as long as the scene
    if (!flags_) error_ = options_.scene + ": the scene has no FlagManager";
    cues_.clear();
    for (eng::Component* c : hw_->world.liveComponents())
        if (auto* cue = dynamic_cast<game::Cue*>(c)) cues_.push_back(cue);
    for (eng::Component* c : hw_->world.liveComponents()) {
        auto* lock = dynamic_cast<game::NumberLock*>(c);
        if (!lock) continue;
        Lock l;
        l.lock = lock;
        l.number = lockNumberOf(*lock);
        const eng::TypeInfo* type = hw_->registry.find(lock->typeName());
        for (size_t w = 0; w < lock->boxButton.size(); ++w) {
            eng::Image* img = lock->boxButton[w].get();
            l.wheelImages.push_back(img);
            l.wheelObjects.push_back(indexOf_.at(&img->object()));
            isWheel_[indexOf_.at(&img->object())] = true;
            l.push.push_back(type->op("PushBotton" + std::to_string(w + 1)));
            l.wheelButtons.push_back(nullptr);
        }
        locks_.push_back(std::move(l));
    }
    // A button bound to a wheel's operation is that wheel's; the lock's move taps it.
    for (size_t b = 0; b < buttons_.size(); ++b)
        for (const eng::Binding& bind : buttons_[b]->onClick) {
            if (std::find(bound_.begin(), bound_.end(), bind.label) == bound_.end()) bound_.push_back(bind.label);
            for (Lock& l : locks_) {
                if (bind.target.get() != l.lock || !bind.op) continue;
                int wheel = 0;
                if (std::sscanf(bind.op->name.c_str(), "PushBotton%d", &wheel) == 1 && wheel >= 1 && wheel <= static_cast<int>(l.wheelButtons.size())) {
                    l.wheelButtons[static_cast<size_t>(wheel - 1)] = buttons_[b];
                    isWheelButton_[b] = true;
                }
            }
        }
    std::sort(locks_.begin(), locks_.end(), [](const Lock& a, const Lock& b) { return a.number < b.number; });
}

int LevelPlayer::digitShown(const Lock& l, size_t w) const {
    const auto& pics = l.lock->boxPicture;
    auto it = std::find(pics.begin(), pics.end(), l.wheelImages[w]->picture());
    return it == pics.end() ? 0 : static_cast<int>(it - pics.begin());
}

bool LevelPlayer::tappable(const eng::Button& b) const { return eng::pressableNow(hw_->world, b); }

bool LevelPlayer::left() const { return hw_->world.sceneName() != options_.scene; }

bool LevelPlayer::busy() const {
    if (left()) return false;
    game::FadeManager* fade = fade_ ? fade_ : hw_->world.findActive<game::FadeManager>();
    if (fade && fade->isActiveAndEnabled() && fade->isFading()) return true;
    // A refusal's shake and caption pass and change nothing: the screen settles once they are over.
    if (std::any_of(cues_.begin(), cues_.end(), [](const game::Cue* c) { return c->showing(); })) return true;
    // An operation called a moment after the tap is part of the move, not of the next one.
    return hw_->world.anySliding() || hw_->world.anyInvokeWaiting();
}

int LevelPlayer::settle() {
    int n = 0;
    const double dt = exact_ ? eng::RecordingWorld::kStep : kSearchFrameSeconds;
    const int most = exact_ ? kMaxSettleFrames : static_cast<int>(kMaxSettleFrames * eng::RecordingWorld::kStep / kSearchFrameSeconds);
    while (n < most && busy()) {
        hw_->world.step(dt);
        hw_->ads.advance(dt);
        hw_->device.back = false;
        ++n;
    }
    return n >= most ? kMaxSettleFrames : n;
}

}  // namespace tools
