#pragma once
// The level played in one headless world, for the solver: a new game, the moves a screen offers,
// making a move and letting the screen settle, and each settled screen as a packed state that can
// be put back into the world.
//
// A state holds the progress flags, which locks' codes the player has read (a lock's code is known
// once one of its clue views has been in front, uncovered), and every object that differs from the
// new game's screen: its active flag, position and picture. Putting a state back writes only the
// objects that differ between what the world holds and what is wanted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/recording/recording_world.h"
#include "game/state/flag_manager.h"
#include "tools/solver/memory_preferences.h"
#include "tools/solver/move.h"
#include "tools/solver/solver.h"

namespace eng {
class Button;
class Image;
class Object;
struct OpSpec;
}  // namespace eng
namespace game {
class Cue;
class FadeManager;
class NumberLock;
}  // namespace game

namespace tools {

class LevelPlayer {
public:
    static constexpr int kFlags = game::FlagManager::kCount;
    static constexpr size_t kFlagBytes = kFlags / 8;
    static constexpr size_t kHeaderBytes = kFlagBytes + 1;  // the flags, then a bit per lock whose code is known
    // An object that differs from the new game: index (2), active (1), x (4), y (4), picture (4).
    static constexpr size_t kEntryBytes = 15;

    // `exact`: every frame 1/60 s, as the game binary runs a replay; otherwise a settling screen
    // runs in frames of a quarter second (a slide ends where it ends either way).
    LevelPlayer(const SolveOptions& options, bool exact = false);
    ~LevelPlayer();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int initialFrames() const { return initialFrames_; }
    eng::World& world() { return hw_->world; }
    eng::Log& log() { return hw_->log; }

    // Starts a new game: the scene loaded afresh and its first screen settled.
    void start();

    // ---- the state
    // The settled screen, packed into `out` (its storage is reused).
    void capture(std::string& out);
    std::string signature() {
        std::string s;
        capture(s);
        return s;
    }
    void restore(std::string_view state);

    // ---- moves
    std::vector<MoveRef> moves();
    std::string label(const MoveRef& m) const;
    // The operations a move runs, as "Type.Operation".
    std::vector<std::string> operations(const MoveRef& m) const;
    const std::vector<std::string>& boundOperations() const { return bound_; }
    size_t buttonCount() const { return buttons_.size(); }
    size_t lockCount() const { return locks_.size(); }
    // The component type of lock `number` (kLocks[number - 1]), or null when the scene has none.
    const std::string* lockType(int number) const;

    // Makes the move and lets the screen settle.
    MoveOutcome apply(const MoveRef& m, Step* record);
    bool objectsGone() const { return objectsGone_; }

    // ---- overlays: the windows (roots the scene file places off the canvas) and the close-up strip
    // Whether two states differ only in the overlays, not in the flags or anything else.
    bool onlyOverlaysDiffer(std::string_view a, std::string_view b) const;
    // The flags and the overlays' part of a state.
    std::string overlayPart(std::string_view state) const;
    bool outsideOverlays(const MoveRef& m) const { return m.kind == MoveRef::Button && !inOverlay_[buttonObject_[m.index]]; }

    // The progress a state has made: its set flags but the network flag and the item selection,
    // "5 83 109", or "none".
    static std::string progressOf(std::string_view state);

    // What is in front: view n of the view strip, close-up k of the close-up strip (or -1).
    int viewInFront() const;
    int closeUpInFront() const;
    // The strip's children at view places (view number, child) and close-up places.
    std::vector<std::pair<int, std::string>> viewPlaces() const;
    std::vector<std::pair<int, std::string>> closeUpPlaces() const;

private:
    struct ObjectState {
        bool active;
        float x, y;
        std::int32_t picture;  // interned, -1 without a picture
        bool operator==(const ObjectState&) const = default;
    };
    struct Lock {
        game::NumberLock* lock = nullptr;
        int number = 0;
        std::vector<eng::Image*> wheelImages;
        std::vector<size_t> wheelObjects;
        std::vector<eng::Button*> wheelButtons;
        std::vector<const eng::OpSpec*> push;
    };
    struct PictureSeen {  // an image's picture number, as of its count of picture changes
        std::uint32_t changes = 0;
        std::int32_t id = -1;
        bool read = false;
    };

    void collect();
    // The indices of the objects changed since the world held held_, in order; false when that
    // cannot be told.
    bool changedSinceHeld();
    void noteHeld();
    void appendEntry(std::string& out, size_t i);
    ObjectState stateOf(size_t i);
    std::int32_t pictureOf(size_t i);
    static std::int32_t intern(const std::string& picture);
    static std::string pictureName(std::int32_t id);
    void write(size_t i, const ObjectState& st);
    void noteCluesInFront();
    const eng::Object* openWindow() const;
    int digitShown(const Lock& l, size_t w) const;
    bool tappable(const eng::Button& b) const;
    bool left() const;
    bool busy() const;
    int settle();

    const SolveOptions& options_;
    bool exact_ = false;
    std::unique_ptr<eng::RecordingWorld> hw_;
    std::unique_ptr<MemoryPreferences> prefs_;
    std::string error_;
    int initialFrames_ = 0;
    std::vector<eng::Object*> objects_;
    std::vector<eng::Image*> images_;
    std::vector<PictureSeen> picturesSeen_;
    std::vector<bool> isWheel_, isWheelButton_;
    std::vector<eng::Button*> buttons_;
    std::vector<const eng::Object*> windows_;  // in drawing order, the last on top
    std::vector<bool> inOverlay_;              // per object: in a window or on the close-up strip
    std::vector<size_t> buttonObject_;         // per button: its object
    std::vector<Lock> locks_;
    std::vector<game::Cue*> cues_;             // what answers a refusal, waited for as the screen settles
    std::vector<std::string> bound_;
    std::vector<ObjectState> initial_;
    std::vector<ObjectState> wanted_;          // restore's scratch: initial_ but for the state's entries
    std::uint8_t codesKnown_ = 0;              // bit n - 1: lock n's code has been read
    // The state the world held when it last started its list of changed objects, while heldNoted_:
    // the objects on that list are all that may differ from it since.
    std::string held_;
    bool heldNoted_ = false;
    std::unordered_map<const eng::Object*, std::uint16_t> indexOf_;
    std::vector<std::uint16_t> changed_;  // capture's and restore's scratch: the changed objects' indices
    game::FlagManager* flags_ = nullptr;
    game::FadeManager* fade_ = nullptr;
    eng::Object* rooms_ = nullptr;
    eng::Object* items_ = nullptr;
    bool objectsGone_ = false;
};

}  // namespace tools
