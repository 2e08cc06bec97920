#include "tools/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/headless/headless_world.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/puzzles/number_lock.h"
#include "game/register_game.h"
#include "game/rooms/moves.h"
#include "game/screens/fade_manager.h"
#include "game/state/flag_manager.h"

namespace tools {
namespace {

constexpr int kFlags = game::FlagManager::kCount;
constexpr int kMaxSettleFrames = 60 * 30;  // a screen that is still moving after 30 s never settles
constexpr int kGoal = -1, kOtherScene = -2, kStuck = -3;

std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// A move of a state: a tap on button `index`, or lock `index`'s wheels turned to its answer.
struct MoveRef {
    enum Kind : std::uint8_t { Button, Lock } kind;
    std::uint32_t index;
    bool operator==(const MoveRef&) const = default;
};

struct Edge {
    int to;
    MoveRef move;
};

// What one object holds that a tap can change.
struct ObjectState {
    bool active;
    float x, y;
    std::int32_t picture;  // interned, -1 without a picture
    bool operator==(const ObjectState&) const = default;
};

std::string progressOfSig(const std::string& sig);

// The game played in one headless world.
class Player {
public:
    // `exact`: every frame 1/60 s, as the game binary runs a replay; otherwise a settling screen
    // runs in frames of a quarter second (a slide ends where it ends either way).
    explicit Player(const SolveOptions& options, bool exact = false) : options_(options), exact_(exact) { start(); }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int initialFrames() const { return initialFrames_; }
    eng::World& world() { return hw_->world; }
    eng::Log& log() { return hw_->log; }

    // Starts a new game: the scene loaded afresh and its first screen settled.
    void start() {
        hw_ = std::make_unique<eng::HeadlessWorld>(game::registerGame);
        const std::string settings = options_.contentDir + "/settings.json";
        try {
            hw_->settings = eng::Settings::read(settings);
        } catch (const std::exception&) {
            // The scene may need none; a link that needs one writes its error line when tapped.
        }
        hw_->world.setContentDir(options_.contentDir);
        if (!hw_->world.loadSceneNow(options_.scene)) {
            error_ = hw_->log.lines().empty() ? "cannot load " + options_.scene : hw_->log.lines().back();
            return;
        }
        collect();
        hw_->frames(1);
        initialFrames_ = 1 + settle();
        initial_.clear();
        for (size_t i = 0; i < objects_.size(); ++i) initial_.push_back(stateOf(i));
        hw_->log.clear();
    }

    // ---- the state

    std::string signature() const {
        std::string s(kFlags / 8, '\0');
        const auto& f = flags_->flags;
        for (int i = 0; i < kFlags; ++i)
            if (f[static_cast<size_t>(i)]) s[static_cast<size_t>(i / 8)] = static_cast<char>(s[static_cast<size_t>(i / 8)] | (1 << (i % 8)));
        for (size_t i = 0; i < objects_.size(); ++i) {
            const ObjectState st = stateOf(i);
            if (st == initial_[i]) continue;
            const std::uint32_t idx = static_cast<std::uint32_t>(i);
            s.append(reinterpret_cast<const char*>(&idx), sizeof idx);
            s.push_back(st.active ? 1 : 0);
            s.append(reinterpret_cast<const char*>(&st.x), sizeof st.x);
            s.append(reinterpret_cast<const char*>(&st.y), sizeof st.y);
            s.append(reinterpret_cast<const char*>(&st.picture), sizeof st.picture);
        }
        return s;
    }

    void restore(const std::string& sig) {
        auto& f = flags_->flags;
        for (int i = 0; i < kFlags; ++i) f[static_cast<size_t>(i)] = (sig[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
        std::vector<ObjectState> want = initial_;
        for (size_t p = kFlags / 8; p < sig.size();) {
            std::uint32_t idx;
            ObjectState st;
            std::memcpy(&idx, &sig[p], sizeof idx);
            p += sizeof idx;
            st.active = sig[p++] != 0;
            std::memcpy(&st.x, &sig[p], sizeof st.x);
            p += sizeof st.x;
            std::memcpy(&st.y, &sig[p], sizeof st.y);
            p += sizeof st.y;
            std::memcpy(&st.picture, &sig[p], sizeof st.picture);
            p += sizeof st.picture;
            want[idx] = st;
        }
        for (size_t i = 0; i < objects_.size(); ++i) {
            eng::Object& o = *objects_[i];
            o.setActive(want[i].active);
            const eng::Vec3 pos = o.localPosition();
            o.setLocalPosition({want[i].x, want[i].y, pos.z});
            if (images_[i] && !isWheel_[i]) images_[i]->setPicture(want[i].picture < 0 ? std::string() : pictureNames_[static_cast<size_t>(want[i].picture)]);
        }
        // A lock's digits live in the lock: its wheels are turned by the lock's own operation until
        // they show the digit wanted.
        for (Lock& l : locks_)
            for (size_t w = 0; w < l.wheelImages.size(); ++w) {
                const std::string& target = pictureNames_[static_cast<size_t>(want[l.wheelObjects[w]].picture)];
                for (size_t turns = 0; l.wheelImages[w]->picture() != target && turns <= l.lock->boxPicture.size(); ++turns) l.push[w]->call(*l.lock);
            }
    }

    // ---- moves

    std::vector<MoveRef> moves() {
        std::vector<MoveRef> out;
        // While a window is open, only its own buttons are moves: the rest of the screen is
        // behind it (a player could reach the item bar past a window, but nothing is gained).
        const eng::Object* window = openWindow();
        for (size_t b = 0; b < buttons_.size(); ++b)
            if (!isWheelButton_[b] && (!window || rootOf(buttons_[b]->object()) == window) && tappable(*buttons_[b]))
                out.push_back({MoveRef::Button, static_cast<std::uint32_t>(b)});
        for (size_t n = 0; n < locks_.size(); ++n) {
            const Lock& l = locks_[n];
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

    std::string label(const MoveRef& m) const {
        if (m.kind == MoveRef::Button) return "tap " + buttons_[m.index]->object().name();
        const Lock& l = locks_[m.index];
        return "turn lock " + std::to_string(l.number) + " to " + l.lock->row().answer;
    }

    // The operations a move runs, as "Type.Operation".
    std::vector<std::string> operations(const MoveRef& m) const {
        std::vector<std::string> out;
        if (m.kind == MoveRef::Button) {
            for (const eng::Binding& b : buttons_[m.index]->onClick) out.push_back(b.label);
        } else {
            for (const eng::Button* w : locks_[m.index].wheelButtons)
                for (const eng::Binding& b : w->onClick) out.push_back(b.label);
        }
        return out;
    }

    const std::vector<std::string>& boundOperations() const { return bound_; }

    // Overlays: the windows (roots the scene file places off the canvas) and the close-up strip.
    // Whether two states differ only in the overlays, not in the flags or anything else.
    bool onlyOverlaysDiffer(const std::string& a, const std::string& b) const {
        if (a.compare(0, kFlags / 8, b, 0, kFlags / 8) != 0) return false;
        return part(a, false) == part(b, false);
    }
    // The flags and the overlays' part of a state.
    std::string overlayPart(const std::string& sig) const { return sig.substr(0, kFlags / 8) + part(sig, true); }
    bool outsideOverlays(const MoveRef& m) const { return m.kind == MoveRef::Button && !inOverlay_[buttonObject_[m.index]]; }
    int lockNumber(size_t n) const { return locks_[n].number; }
    size_t lockCount() const { return locks_.size(); }

    // Makes the move and lets the screen settle. Returns 0 when the scene stays, kGoal or
    // kOtherScene when the move left it, kStuck when it never settles.
    int apply(const MoveRef& m, Step* record) {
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
                hw_->world.tap(r.centreX(), r.centreY());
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
        if (record && rooms_ && items_) {
            record->hasStrips = true;
            record->roomsX = rooms_->localPosition().x;
            record->itemsX = items_->localPosition().x;
        }
        return 0;
    }
    bool objectsGone() const { return objectsGone_; }
    std::string part(const std::string& sig, bool overlays) const {
        std::string out;
        for (size_t p = kFlags / 8; p < sig.size(); p += 17) {
            std::uint32_t idx;
            std::memcpy(&idx, &sig[p], sizeof idx);
            if (inOverlay_[idx] == overlays) out += sig.substr(p, 17);
        }
        return out;
    }
    std::string describe(const std::string& sig) const {
        std::string d = "flags " + progressOfSig(sig) + " |";
        for (size_t p = kFlags / 8; p < sig.size(); p += 17) {
            std::uint32_t idx;
            std::memcpy(&idx, &sig[p], sizeof idx);
            float x;
            std::memcpy(&x, &sig[p + 5], sizeof x);
            d += " " + objects_[idx]->name() + (sig[p + 4] ? "+" : "-") + "@" + fmt(x);
        }
        return d;
    }

    // What is in front: view n of the view strip, close-up k of the close-up strip (or -1).
    int viewInFront() const {
        if (!rooms_) return -1;
        const float n = 1 - rooms_->localPosition().x / game::Moves::kSpacing;
        return std::fabs(n - std::round(n)) < 1e-3f ? static_cast<int>(std::round(n)) : -1;
    }
    int closeUpInFront() const {
        if (!items_) return -1;
        const float k = items_->localPosition().x / game::Moves::kSpacing;
        return k >= 0 && std::fabs(k - std::round(k)) < 1e-3f ? static_cast<int>(std::round(k)) : -1;
    }
    // The strip's children at view places (view number, child) and close-up places.
    std::vector<std::pair<int, std::string>> viewPlaces() const {
        std::vector<std::pair<int, std::string>> out;
        if (rooms_)
            for (auto& ch : rooms_->children()) {
                const float n = 1 + ch->localPosition().x / game::Moves::kSpacing;
                if (n >= 1 && std::fabs(n - std::round(n)) < 1e-3f) out.emplace_back(static_cast<int>(std::round(n)), ch->name());
            }
        return out;
    }
    std::vector<std::pair<int, std::string>> closeUpPlaces() const {
        std::vector<std::pair<int, std::string>> out;
        if (items_)
            for (auto& ch : items_->children()) {
                const float k = -ch->localPosition().x / game::Moves::kSpacing;
                if (k >= 0 && std::fabs(k - std::round(k)) < 1e-3f) out.emplace_back(static_cast<int>(std::round(k)), ch->name());
            }
        return out;
    }

private:
    static const eng::Object* rootOf(const eng::Object& o) {
        const eng::Object* r = &o;
        while (r->parent()) r = r->parent();
        return r;
    }
    // The topmost window that is open: a root that the scene file places off the canvas and that
    // now lies on it.
    const eng::Object* openWindow() const {
        const eng::Object* top = nullptr;
        for (const eng::Object* w : windows_) {
            const eng::Rect r = w->screenRect();
            const eng::Size canvas = hw_->world.canvasSize();
            if (w->activeInHierarchy() && r.x + r.w > 0 && r.x < canvas.w) top = w;
        }
        return top;
    }

    struct Lock {
        game::NumberLock* lock = nullptr;
        int number = 0;
        std::vector<eng::Image*> wheelImages;
        std::vector<size_t> wheelObjects;
        std::vector<eng::Button*> wheelButtons;
        std::vector<const eng::OpSpec*> push;
    };

    ObjectState stateOf(size_t i) const {
        const eng::Object& o = *objects_[i];
        const eng::Vec3 p = o.localPosition();
        std::int32_t pic = -1;
        if (images_[i] && !images_[i]->picture().empty()) pic = intern(images_[i]->picture());
        return {o.activeSelf(), p.x, p.y, pic};
    }
    std::int32_t intern(const std::string& picture) const {
        auto [it, added] = pictureIds_.try_emplace(picture, static_cast<std::int32_t>(pictureNames_.size()));
        if (added) pictureNames_.push_back(picture);
        return it->second;
    }

    void collect() {
        objects_.clear();
        images_.clear();
        buttons_.clear();
        locks_.clear();
        bound_.clear();
        objectsGone_ = false;
        std::map<const eng::Object*, size_t> index;
        std::function<void(eng::Object&)> walk = [&](eng::Object& o) {
            index[&o] = objects_.size();
            objects_.push_back(&o);
            images_.push_back(o.get<eng::Image>());
            for (auto& c : o.components())
                if (auto* b = dynamic_cast<eng::Button*>(c.get())) buttons_.push_back(b);
            for (auto& ch : o.children()) walk(*ch);
        };
        for (const auto* list : {&hw_->world.sceneRoots(), &hw_->world.survivingRoots()})
            for (const auto& r : *list) walk(*r);
        rooms_ = items_ = nullptr;
        if (auto* moves = hw_->world.findActive<game::Moves>()) {
            rooms_ = moves->PanelRooms.get();
            items_ = moves->PanelItems.get();
        }
        windows_.clear();
        inWindow_.assign(objects_.size(), false);
        const eng::Size canvas = hw_->world.canvasSize();
        for (const auto& r : hw_->world.sceneRoots()) {
            const eng::Rect rect = r->screenRect();
            if (rect.x + rect.w <= 0 || rect.x >= canvas.w) windows_.push_back(r.get());
        }
        for (size_t i = 0; i < objects_.size(); ++i)
            inWindow_[i] = std::find(windows_.begin(), windows_.end(), rootOf(*objects_[i])) != windows_.end();
        inOverlay_ = inWindow_;
        if (items_)
            for (size_t i = 0; i < objects_.size(); ++i)
                for (const eng::Object* o = objects_[i]; o; o = o->parent())
                    if (o == items_) inOverlay_[i] = true;
        buttonObject_.clear();
        for (eng::Button* b : buttons_) buttonObject_.push_back(index.at(&b->object()));
        isWheel_.assign(objects_.size(), false);
        isWheelButton_.assign(buttons_.size(), false);
        flags_ = hw_->world.findActive<game::FlagManager>();
        if (!flags_) error_ = options_.scene + ": the scene has no FlagManager";
        for (eng::Component* c : hw_->world.liveComponents()) {
            auto* lock = dynamic_cast<game::NumberLock*>(c);
            if (!lock) continue;
            Lock l;
            l.lock = lock;
            std::sscanf(lock->typeName().c_str(), "No04box%dAnswer", &l.number);
            const eng::TypeInfo* type = hw_->registry.find(lock->typeName());
            for (size_t w = 0; w < lock->boxButton.size(); ++w) {
                eng::Image* img = lock->boxButton[w].get();
                l.wheelImages.push_back(img);
                l.wheelObjects.push_back(index.at(&img->object()));
                isWheel_[index.at(&img->object())] = true;
                l.push.push_back(type->op("PushBotton" + std::to_string(w + 1)));
                l.wheelButtons.push_back(nullptr);
            }
            locks_.push_back(std::move(l));
        }
        // A button bound to a wheel's operation is that wheel's; the lock's macro taps it.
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

    int digitShown(const Lock& l, size_t w) const {
        const auto& pics = l.lock->boxPicture;
        auto it = std::find(pics.begin(), pics.end(), l.wheelImages[w]->picture());
        return it == pics.end() ? 0 : static_cast<int>(it - pics.begin());
    }

    bool tappable(const eng::Button& b) const {
        if (!b.interactable || !b.isActiveAndEnabled()) return false;
        const eng::Object& o = b.object();
        const eng::Rect r = o.screenRect();
        const eng::Size canvas = hw_->world.canvasSize();
        const float cx = r.centreX(), cy = r.centreY();
        if (cx < 0 || cy < 0 || cx >= canvas.w || cy >= canvas.h) return false;
        return hw_->world.hitTest(cx, cy) == &o;
    }

    bool left() const { return hw_->world.sceneName() != options_.scene; }

    bool busy() const {
        if (left()) return false;
        if (auto* fade = hw_->world.findActive<game::FadeManager>(); fade && fade->isFading()) return true;
        for (const eng::Object* o : objects_)
            if (hw_->world.sliding(*o)) return true;
        return false;
    }
    int settle() {
        int n = 0;
        const double dt = exact_ ? eng::HeadlessWorld::kStep : 0.25;
        const int most = exact_ ? kMaxSettleFrames : kMaxSettleFrames / 15;
        while (n < most && busy()) {
            hw_->world.step(dt);
            hw_->ads.advance(dt);
            hw_->device.back = false;
            ++n;
        }
        return n >= most ? kMaxSettleFrames : n;
    }

    const SolveOptions& options_;
    bool exact_ = false;
    std::unique_ptr<eng::HeadlessWorld> hw_;
    std::string error_;
    int initialFrames_ = 0;
    std::vector<eng::Object*> objects_;
    std::vector<eng::Image*> images_;
    std::vector<bool> isWheel_, isWheelButton_;
    std::vector<eng::Button*> buttons_;
    std::vector<const eng::Object*> windows_;  // in drawing order, the last on top
    std::vector<bool> inWindow_;               // per object: under a window's root
    std::vector<bool> inOverlay_;              // per object: in a window or on the close-up strip
    std::vector<size_t> buttonObject_;         // per button: its object
    std::vector<Lock> locks_;
    std::vector<std::string> bound_;
    std::vector<ObjectState> initial_;
    game::FlagManager* flags_ = nullptr;
    eng::Object* rooms_ = nullptr;
    eng::Object* items_ = nullptr;
    bool objectsGone_ = false;
    // One table for every world of the run, so signatures of different worlds compare.
    static inline std::vector<std::string> pictureNames_;
    static inline std::unordered_map<std::string, std::int32_t> pictureIds_;
};

// The progress a state has made: its set flags, less the network flag and the selection.
std::string progressOfSig(const std::string& sig) {
    std::string s;
    for (int i = 0; i < kFlags; ++i)
        if ((sig[static_cast<size_t>(i / 8)] >> (i % 8)) & 1) s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}
std::string progressOf(const std::string& sig) {
    std::string s;
    for (int i = 1; i < kFlags; ++i) {
        if (i >= game::Flag::selected(1) && i <= game::Flag::selected(10)) continue;
        if ((sig[static_cast<size_t>(i / 8)] >> (i % 8)) & 1) s += (s.empty() ? "" : " ") + std::to_string(i);
    }
    return s.empty() ? "none" : s;
}

std::string closeUpName(int k) {
    std::string name = "close-up " + std::to_string(k);
    game::forEachCloseUp([&](const std::string&, int item, int state) {
        if (3 * (item - 1) + (state - 1) == k) name = "close-up " + std::to_string(item) + "_" + std::to_string(state);
    });
    return name;
}

// Plays a path of moves from a new game, recording each step; false if it does not end at the goal.
bool playPath(const SolveOptions& options, const std::vector<MoveRef>& path, std::vector<Step>& steps, int& initialFrames, std::string& why) {
    Player p(options, true);
    if (!p.ok()) {
        why = p.error();
        return false;
    }
    initialFrames = p.initialFrames();
    for (size_t i = 0; i < path.size(); ++i) {
        Step s;
        const int out = p.apply(path[i], &s);
        steps.push_back(s);
        if (out == kGoal) return i + 1 == path.size();
        if (out != 0) {
            why = "'" + s.label + "' left for scene " + p.world().sceneName();
            return false;
        }
    }
    why = "the path ends in " + p.world().sceneName() + ", not " + options.goalScene;
    return false;
}

}  // namespace

SolveResult solve(const SolveOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    SolveResult result;
    Player player(options);
    if (!player.ok()) {
        result.error = player.error();
        return result;
    }
    result.loaded = true;
    result.initialFrames = player.initialFrames();

    std::vector<std::string> sigs;
    std::unordered_map<std::string, int> ids;
    std::vector<int> parent;
    std::vector<MoveRef> parentMove;
    std::vector<std::vector<Edge>> edges;
    std::set<int> viewsSeen, closeUpsSeen;
    std::set<std::string> operationsRun;
    auto add = [&](const std::string& sig, int from, MoveRef m) {
        auto [it, added] = ids.try_emplace(sig, static_cast<int>(sigs.size()));
        if (added) {
            sigs.push_back(sig);
            parent.push_back(from);
            parentMove.push_back(m);
            edges.emplace_back();
            viewsSeen.insert(player.viewInFront());
            closeUpsSeen.insert(player.closeUpInFront());
        }
        return it->second;
    };
    add(player.signature(), -1, {MoveRef::Button, 0});

    const auto viewPlaces = player.viewPlaces();
    const auto closeUpPlaces = player.closeUpPlaces();
    const auto bound = player.boundOperations();
    std::vector<int> locks;
    for (size_t n = 0; n < player.lockCount(); ++n) locks.push_back(player.lockNumber(n));

    std::set<std::string> overlaysOpened;  // button and overlay opened, with the flags
    for (size_t s = 0; s < sigs.size(); ++s) {
        if (sigs.size() >= options.maxStates) {
            result.truncated = true;
            break;
        }
        if (s % 1000 == 0 && std::getenv("KH_SOLVER_PROGRESS"))
            std::fprintf(stderr, "%zu expanded, %zu found, %zu transitions, %.1f s\n", s, sigs.size(), result.transitions,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        player.restore(sigs[s]);
        const std::vector<MoveRef> moves = player.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            if (i > 0) player.restore(sigs[s]);
            for (const std::string& op : player.operations(moves[i])) operationsRun.insert(op);
            const int out = player.apply(moves[i], nullptr);
            for (const std::string& line : player.log().lines())
                if (result.errors.size() < 20) result.errors.push_back(player.label(moves[i]) + ": " + line);
            player.log().clear();
            int to = out;
            if (out == 0) {
                const std::string next = player.signature();
                // A tap that only opens an overlay (a window, or the close-up strip over the
                // views): what the overlay then offers does not depend on the view beneath it,
                // so each overlay is explored from the first state that opens it with these
                // flags, and not again over every other view (closing it only leads back).
                if (next != sigs[s] && player.outsideOverlays(moves[i]) && player.onlyOverlaysDiffer(next, sigs[s])) {
                    // Keyed by what was open before too: an overlay first opened over a close-up
                    // that cannot be seen again must be explored again from the plain room.
                    if (!overlaysOpened.insert(std::to_string(moves[i].index) + ":" + player.overlayPart(sigs[s]) + ":" + player.overlayPart(next)).second) {
                        ++result.transitions;
                        ++result.overlaysNotReopened;
                        continue;
                    }
                }
                to = add(next, static_cast<int>(s), moves[i]);
            }
            edges[s].push_back({to, moves[i]});
            ++result.transitions;
            if (player.objectsGone()) {
                player.start();
                if (!player.ok()) {
                    result.error = player.error();
                    return result;
                }
            }
        }
    }
    result.states = sigs.size();
    if (std::getenv("KH_SOLVER_DUMP"))
        for (size_t s = 0; s < sigs.size(); s += sigs.size() / 25 + 1) std::fprintf(stderr, "%s\n", player.describe(sigs[s]).c_str());

    // Reachability over the graph, with some operations forbidden.
    auto reachesGoal = [&](const std::set<std::string>& forbidden, std::vector<int>* path) {
        std::vector<int> from(sigs.size(), -2);
        std::vector<MoveRef> via(sigs.size());
        std::deque<int> q{0};
        from[0] = -1;
        while (!q.empty()) {
            const int s = q.front();
            q.pop_front();
            for (const Edge& e : edges[static_cast<size_t>(s)]) {
                bool allowed = true;
                if (!forbidden.empty())
                    for (const std::string& op : player.operations(e.move))
                        if (forbidden.count(op)) allowed = false;
                if (!allowed) continue;
                if (e.to == kGoal) {
                    if (path) {
                        std::vector<MoveRef> rev{e.move};
                        for (int at = s; at > 0; at = from[static_cast<size_t>(at)]) rev.push_back(via[static_cast<size_t>(at)]);
                        path->clear();
                        for (auto it = rev.rbegin(); it != rev.rend(); ++it) path->push_back(static_cast<int>(it->kind) << 24 | static_cast<int>(it->index));
                    }
                    return true;
                }
                if (e.to >= 0 && from[static_cast<size_t>(e.to)] == -2) {
                    from[static_cast<size_t>(e.to)] = s;
                    via[static_cast<size_t>(e.to)] = e.move;
                    q.push_back(e.to);
                }
            }
        }
        return false;
    };

    std::vector<int> coded;
    result.endingReachable = reachesGoal({}, &coded);
    if (result.endingReachable) {
        std::vector<MoveRef> path;
        for (int c : coded) path.push_back({static_cast<MoveRef::Kind>(c >> 24), static_cast<std::uint32_t>(c & 0xFFFFFF)});
        int frames = 0;
        std::string why;
        if (!playPath(options, path, result.walkthrough, frames, why)) result.errors.push_back("the shortest way does not replay from a new game: " + why);
        result.initialFrames = frames;  // at 1/60 s a frame, as the binary plays it
    }

    // Dead ends: states from which no path leads to the goal.
    std::vector<std::vector<int>> into(sigs.size());
    std::vector<bool> live(sigs.size(), false);
    std::deque<int> q;
    for (size_t s = 0; s < sigs.size(); ++s)
        for (const Edge& e : edges[s]) {
            if (e.to >= 0) into[static_cast<size_t>(e.to)].push_back(static_cast<int>(s));
            else if (e.to == kGoal && !live[s]) {
                live[s] = true;
                q.push_back(static_cast<int>(s));
            }
        }
    while (!q.empty()) {
        const int s = q.front();
        q.pop_front();
        for (int p : into[static_cast<size_t>(s)])
            if (!live[static_cast<size_t>(p)]) {
                live[static_cast<size_t>(p)] = true;
                q.push_back(p);
            }
    }
    if (result.endingReachable && !result.truncated) {
        std::map<std::string, size_t> group;
        for (size_t s = 0; s < sigs.size(); ++s) {
            if (live[s]) continue;
            const std::string progress = progressOf(sigs[s]);
            auto [it, added] = group.try_emplace(progress, result.deadEnds.size());
            if (added) {
                DeadEnd d;
                d.progress = progress;
                std::vector<MoveRef> rev;
                for (int at = static_cast<int>(s); at > 0; at = parent[static_cast<size_t>(at)]) rev.push_back(parentMove[static_cast<size_t>(at)]);
                std::reverse(rev.begin(), rev.end());
                for (const MoveRef& m : rev) d.example.push_back({player.label(m), {}, 0, 0, 0, false});
                result.deadEnds.push_back(d);
            }
            ++result.deadEnds[it->second].states;
        }
    }

    for (const auto& [n, name] : viewPlaces)
        if (!viewsSeen.count(n)) result.unreachedViews.push_back("view " + std::to_string(n) + " (" + name + ")");
    for (const auto& [k, name] : closeUpPlaces)
        if (!closeUpsSeen.count(k)) result.unreachedViews.push_back(closeUpName(k) + " (" + name + ")");
    for (const std::string& op : bound)
        if (!operationsRun.count(op)) result.unreachedOperations.push_back(op);

    // Which puzzles the ending needs: each lock and each pickup left out in turn.
    for (int n : locks) {
        const std::string lock = "No04box" + std::to_string(n) + "Answer";
        result.without.push_back({"lock " + std::to_string(n) + " (" + lock + ".AnswerButton)", reachesGoal({lock + ".AnswerButton"}, nullptr)});
    }
    for (int k = 1; k <= 8; ++k) {
        const std::string pickup = "Moves.Item" + std::to_string(k) + "get1no04";
        if (std::find(bound.begin(), bound.end(), pickup) == bound.end()) continue;
        result.without.push_back({"item " + std::to_string(k) + " (" + pickup + ")", reachesGoal({pickup}, nullptr)});
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

std::string walkthroughReplay(const SolveResult& r, const SolveOptions& options) {
    std::string s = "# The shortest way from a new game of " + options.scene + " to " + options.goalScene + ", found by the solver: " +
                    std::to_string(r.walkthrough.size()) + " moves.\n";
    s += "expect scene " + options.scene + "\n";
    s += "frames " + std::to_string(r.initialFrames) + "\n";
    for (const Step& step : r.walkthrough) {
        s += "# " + step.label + "\n";
        for (const Tap& t : step.taps) s += "tap " + fmt(t.x) + " " + fmt(t.y) + "  # " + t.object + "\n";
        if (step.settleFrames > 0) s += "frames " + std::to_string(step.settleFrames) + "\n";
        if (step.hasStrips) {
            s += "expect x PanelRooms " + fmt(step.roomsX) + "\n";
            s += "expect x PanelItems " + fmt(step.itemsX) + "\n";
        }
    }
    s += "expect scene " + options.goalScene + "\n";
    return s;
}

bool restoreAgreesWithReplay(const SolveOptions& options, size_t sampleStates, std::string& why) {
    // Walk breadth first as the solver does, and for each of the first states play its path from
    // a new game in a second world: the state and its moves must agree.
    Player a(options);
    if (!a.ok()) {
        why = a.error();
        return false;
    }
    std::vector<std::string> sigs{a.signature()};
    std::vector<std::vector<MoveRef>> paths{{}};
    std::unordered_map<std::string, int> ids{{sigs[0], 0}};
    for (size_t s = 0; s < sigs.size() && sigs.size() < sampleStates * 4; ++s) {
        a.restore(sigs[s]);
        const auto moves = a.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            a.restore(sigs[s]);
            if (a.apply(moves[i], nullptr) != 0) {
                a.start();
                continue;
            }
            if (ids.try_emplace(a.signature(), static_cast<int>(sigs.size())).second) {
                sigs.push_back(a.signature());
                paths.push_back(paths[s]);
                paths.back().push_back(moves[i]);
            }
        }
    }
    // Sample evenly over what was found, the deepest included.
    const size_t step = std::max<size_t>(1, sigs.size() / sampleStates);
    for (size_t s = 0; s < sigs.size(); s += step) {
        Player fresh(options);
        for (const MoveRef& m : paths[s]) fresh.apply(m, nullptr);
        a.restore(sigs[s]);
        if (fresh.signature() != a.signature()) {
            why = "state " + std::to_string(s) + " differs when put back from when played";
            return false;
        }
        const auto mf = fresh.moves(), ma = a.moves();
        if (mf != ma) {
            why = "state " + std::to_string(s) + " offers other moves when put back";
            return false;
        }
        for (size_t i = 0; i < mf.size(); ++i) {
            Player again(options);
            for (const MoveRef& m : paths[s]) again.apply(m, nullptr);
            a.restore(sigs[s]);
            const int oa = a.apply(mf[i], nullptr), of = again.apply(mf[i], nullptr);
            if (oa != of || (oa == 0 && a.signature() != again.signature())) {
                why = "from state " + std::to_string(s) + ", '" + a.label(mf[i]) + "' leads elsewhere when the state is put back";
                return false;
            }
            if (oa != 0) a.start();
        }
    }
    return true;
}

}  // namespace tools
