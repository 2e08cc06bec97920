// A refusal a player sees as well as hears: the thing shakes (the bell swings), a lock's plate
// flashes once, a caption shows and fades, and nothing stored changes; the window looks as the water
// sounds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/settings.h"
#include "game/game_settings.h"
#include "game/register_game.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/feedback/cue.h"
#include "game/puzzles/number_lock.h"
#include "game/state/flags.h"
#include "support/game_fixture.h"

using game::Cue;
namespace Flag = game::Flag;
using testing_support::GameWorld;

namespace {

// Plays each refusal as the player would cause it and looks at what is drawn and moved, first
// mid-shake and then well after everything should have settled. Most tests run on a small scene
// built in code; a table of tap sequences covers refusals and successes alike, comparing snapshots
// of the flags around them. The shipped room is then loaded to check that its cues are wired to
// the expected objects. The last test covers a picture that follows whether an AudioSource is
// playing.
constexpr int kFramesPerSecond = 60;
constexpr int kMidThrowFrames = 9;  // 0.15 s in: the throw near its widest, the flash near its peak
// Ten frames beyond the caption's full time and its fade, so rounding down to whole frames cannot
// leave the check too early.
constexpr int kWellAfterFrames = static_cast<int>((Cue::kCaptionSeconds + Cue::kCaptionFadeSeconds) * kFramesPerSecond) + 10;
// Not zero, so a cue that put things back at 0 instead of at their own place would fail.
constexpr float kRestX = 120;

// The game screen with a door, a hatch and lock 1 that answer by cues, as room 1 wires them.
std::string refusalScene() {
    // The standard game screen is parsed and not pasted, so the objects below can be appended to
    // it.
    auto scene = nlohmann::json::parse(testing_support::gameScreenJson());
    auto caption = [](const char* name) {
        return nlohmann::json{{"name", name}, {"components", {{{"type", "Image"}, {"color", "#2b1d14e6"}}, {{"type", "Text"}, {"text", "Locked"}, {"color", "#f6ecd4"}}}}};
    };
    // This cue names no object to move, so it shakes the one it sits on. Its trigger is the name
    // of the refused operation.
    scene["objects"].push_back({{"name", "Door"}, {"x", kRestX}, {"components", {{{"type", "Image"}, {"picture", "door.png"}},
                                                                                 {{"type", "Cue"}, {"on", "Item1use1no04"}, {"caption", "DoorCaption"}}}}});
    scene["objects"].push_back(caption("DoorCaption"));
    scene["objects"].push_back({{"name", "Hatch"}, {"x", kRestX}, {"components", {{{"type", "Image"}, {"picture", "hatch.png"}}}}});
    // Here the cue sits on a separate object and moves the hatch by name, which covers the other
    // way of wiring.
    scene["objects"].push_back({{"name", "HatchAnswer"}, {"components", {{{"type", "Cue"}, {"on", "Item2use1no04"}, {"moves", "Hatch"}}}}});
    nlohmann::json wheels = nlohmann::json::array(), pictures = nlohmann::json::array(), children = nlohmann::json::array();
    for (int w = 1; w <= 3; ++w) {
        wheels.push_back("W" + std::to_string(w));
        children.push_back({{"name", "W" + std::to_string(w)}, {"components", {{{"type", "Image"}, {"picture", "d0.png"}}}}});
    }
    // Digits run from 0 up to and including highestDigit, so there is one picture more than the
    // highest digit.
    for (int d = 0; d <= game::kLocks[0].highestDigit; ++d) pictures.push_back("d" + std::to_string(d) + ".png");
    // For a lock the cue listens for the name of the lock component, not for a single operation as
    // the door and hatch do. The lock and its cue share one object, so the whole plate shakes.
    scene["objects"].push_back({{"name", "Lock"}, {"x", kRestX}, {"children", children}, {"components", {
        {{"type", "Image"}, {"picture", "plate.png"}},
        {{"type", "No04box1Answer"}, {"PanelRooms", "PanelRooms"}, {"boxButton", wheels}, {"boxPicture", pictures}},
        {{"type", "Cue"}, {"on", "No04box1Answer"}, {"flash", true}}}}});
    return scene.dump();
}

// Copies flags 0 to 255 so that two moments can be compared as a whole, which also catches a
// change to a flag no row mentions.
std::vector<bool> snapshot(GameWorld& g) {
    std::vector<bool> flags;
    for (int i = 0; i < 256; ++i) flags.push_back(g.flag(i));
    return flags;
}

// One row of taps and what should be seen. The text fields default to empty strings and not to
// null, because the test reads them without a null check.
struct Refusal {
    const char* name;
    std::vector<std::string> taps;  // the operations the player's taps run, in order
    std::vector<int> given = {};    // flags set before
    const char* shakes = "";        // the object that shakes; empty: the taps go through and nothing moves
    const char* caption = "";       // the caption shown meanwhile, if any
    bool flashes = false;
};

// Four presses of the first button, one of the second and seven of the third, then the answer.
const std::vector<std::string> kRightCode = {"No04box1Answer.PushBotton1", "No04box1Answer.PushBotton1", "No04box1Answer.PushBotton1", "No04box1Answer.PushBotton1",
                                             "No04box1Answer.PushBotton2", "No04box1Answer.PushBotton3", "No04box1Answer.PushBotton3", "No04box1Answer.PushBotton3",
                                             "No04box1Answer.PushBotton3", "No04box1Answer.PushBotton3", "No04box1Answer.PushBotton3", "No04box1Answer.PushBotton3",
                                             "No04box1Answer.AnswerButton"};

// Works on a copy, so the shared sequence stays as it is for the other rows.
std::vector<std::string> rightCodeThen(std::vector<std::string> more) {
    std::vector<std::string> taps = kRightCode;
    taps.insert(taps.end(), more.begin(), more.end());
    return taps;
}

// Must stay below kRightCode: the rows copy that list while this table is being initialised, and
// objects in one source file are initialised in the order they are defined. The last row answers
// correctly, presses the first button once more and answers again, so only the second answer is
// refused.
const Refusal kRefusals[] = {
    {.name = "the door with nothing held", .taps = {"Moves.Item1use1no04"}, .shakes = "Door", .caption = "DoorCaption"},
    {.name = "the door with the key held, not selected", .taps = {"Moves.Item1use1no04"}, .given = {Flag::Item1Taken, Flag::held(1)}, .shakes = "Door", .caption = "DoorCaption"},
    {.name = "the door with the key selected opens", .taps = {"Moves.Item1use1no04"}, .given = {Flag::Item1Taken, Flag::held(1), Flag::selected(1)}},
    {.name = "the screws with nothing held", .taps = {"Moves.Item2use1no04"}, .shakes = "Hatch"},
    {.name = "the screws with the screwdriver selected open", .taps = {"Moves.Item2use1no04"}, .given = {Flag::Item2Taken, Flag::held(2), Flag::selected(2)}},
    {.name = "a wrong code", .taps = {"No04box1Answer.PushBotton1", "No04box1Answer.AnswerButton"}, .given = {Flag::Item4Used}, .shakes = "Lock", .flashes = true},
    {.name = "the right code before its condition", .taps = kRightCode, .shakes = "Lock", .flashes = true},
    {.name = "the right code opens", .taps = kRightCode, .given = {Flag::Item4Used}},
    {.name = "the wrong code a second time, past the right one", .taps = rightCodeThen({"No04box1Answer.PushBotton1", "No04box1Answer.AnswerButton"}), .given = {Flag::Item4Used},
     .shakes = "Lock", .flashes = true},
};

// Looks for the plate's picture drawn redder than green and partly transparent. The plate's
// ordinary drawing must not match, or the flash would seem to be on all the time.
bool flashDrawn(GameWorld& g) {
    for (const auto& op : g.drawFrame().ops)
        if (op.kind == eng::RecordingCanvas::Op::Picture && op.detail == "plate.png" && op.color.r > op.color.g && op.color.a > 0 && op.color.a < 1) return true;
    return false;
}

TEST(Cue, EachRefusalShowsOnTheThingRefusedAndChangesNothing) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        GameWorld g;
        g.load(refusalScene(), "room1");
        g.frames(1);
        // Given flags are set before the first snapshot, so they do not count as a change.
        for (int f : r.given) g.setFlag(f, true);
        const std::vector<bool> before = snapshot(g);
        for (const std::string& tap : r.taps) g.call(tap);
        // Taken before any frame runs. Comparing it with the snapshot before the taps shows what
        // the taps changed; comparing it with the last one shows what the cue changed while it
        // played.
        const std::vector<bool> afterTaps = snapshot(g);
        g.frames(kMidThrowFrames);
        for (const char* thing : {"Door", "Hatch", "Lock"}) {
            const bool moved = g.obj(thing).localPosition().x != kRestX;
            // Checks all three things each time, so a cue that shakes the wrong object fails as
            // surely as one that shakes nothing.
            EXPECT_EQ(moved, std::string(thing) == r.shakes) << thing;
            EXPECT_LE(std::abs(g.obj(thing).localPosition().x - kRestX), Cue::kShakeUnits) << thing;
        }
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        EXPECT_EQ(g.obj("DoorCaption").activeSelf(), std::string(r.caption) == "DoorCaption");
        EXPECT_EQ(flashDrawn(g), r.flashes);
        g.frames(kWellAfterFrames);
        for (const char* thing : {"Door", "Hatch", "Lock"}) EXPECT_EQ(g.obj(thing).localPosition().x, kRestX) << thing << " is back where it rests";
        EXPECT_FALSE(g.obj("DoorCaption").activeSelf());
        EXPECT_FALSE(flashDrawn(g));
        // An empty name means the taps were accepted, and accepted taps may change flags, so the
        // comparison is made only for refusals.
        if (*r.shakes) {
            EXPECT_EQ(afterTaps, before) << "a refusal changes no flag";
        }
        EXPECT_EQ(snapshot(g), afterTaps) << "nor does the cue, while it shows";
    }
}

TEST(Cue, TheCaptionFadesAndComesBackInFullNextTime) {
    GameWorld g;
    g.load(refusalScene(), "room1");
    g.frames(1);
    auto textAlpha = [&] { return g.obj("DoorCaption").get<eng::Text>()->color.a; };
    auto backAlpha = [&] { return g.obj("DoorCaption").get<eng::Image>()->color.a; };
    // Read from the scene and not taken as 1, since the backing has an opacity of its own that the
    // cue must restore.
    const float back = backAlpha();
    EXPECT_FALSE(g.obj("DoorCaption").activeSelf()) << "hidden until a refusal";
    g.call("Moves.Item1use1no04");
    // The full caption time plus half the fade puts the text near half opacity; the bounds of 0.2
    // and 0.8 leave room for rounding to frames.
    g.frames(static_cast<int>((Cue::kCaptionSeconds + Cue::kCaptionFadeSeconds / 2) * kFramesPerSecond));
    ASSERT_TRUE(g.obj("DoorCaption").activeSelf());
    EXPECT_GT(textAlpha(), 0.2f);
    EXPECT_LT(textAlpha(), 0.8f) << "half way through its fade";
    EXPECT_LT(backAlpha(), back);
    // Tapped again mid-fade: in full at once, and again after it has gone.
    g.call("Moves.Item1use1no04");
    g.frames(1);
    EXPECT_EQ(textAlpha(), 1.0f);
    EXPECT_EQ(backAlpha(), back);
    // Lets the caption fade out completely this time. A cue that kept the faded opacity as its
    // starting point would come back invisible.
    g.frames(kWellAfterFrames);
    g.call("Moves.Item1use1no04");
    g.frames(1);
    EXPECT_EQ(textAlpha(), 1.0f);
    EXPECT_EQ(backAlpha(), back);
}

TEST(Cue, ATapMidShakeStartsOverFromWhereTheThingRests) {
    GameWorld g;
    g.load(refusalScene(), "room1");
    g.frames(1);
    // Each new tap comes 9 frames after the last, with the door still away from 120. If a cue took
    // the door's current place as its rest, the offsets would add up and the door would end
    // somewhere else.
    for (int tap = 0; tap < 5; ++tap) {
        g.call("Moves.Item1use1no04");
        g.frames(kMidThrowFrames);
    }
    g.frames(kWellAfterFrames);
    EXPECT_EQ(g.obj("Door").localPosition().x, kRestX);
}

TEST(Cue, TheBellSwingsAndComesToRest) {
    GameWorld g;
    // The button calls Cue.Play on the bell directly, so this cue needs no refusal to start it.
    g.load(R"({"objects":[{"name":"Bell","rotation":0,"components":[{"type":"Image","picture":"bell.png"},
        {"type":"Button","onClick":[{"call":"Cue.Play","object":"Bell"}]},{"type":"Cue","motion":"swing"}]}]})");
    g.frames(1);
    g.tapObject("Bell");
    g.frames(kMidThrowFrames);
    const float swung = g.obj("Bell").rotation();
    EXPECT_NE(swung, 0.0f);
    EXPECT_LE(std::abs(swung), Cue::kSwingDegrees);
    EXPECT_EQ(g.obj("Bell").localPosition().x, 0.0f) << "a swing does not slide";
    g.frames(kWellAfterFrames);
    EXPECT_EQ(g.obj("Bell").rotation(), 0.0f);
}

TEST(Cue, NothingRepeatsFasterThanThreeTimesASecond) {
    // Bounds the constants themselves, so they can be retuned within these limits without touching
    // the test.
    EXPECT_LE(Cue::kMotionHz, 3.0);
    EXPECT_GE(Cue::kFlashSeconds, 1.0 / 3);  // one flash, up and down, no quicker than a third of a second
}

TEST(Cue, AnUnknownMotionDoesNotLoad) {
    GameWorld g;
    EXPECT_FALSE(g.world.loadSceneText(R"({"objects":[{"name":"Bell","components":[{"type":"Cue","motion":"spin"}]}]})", "room1"));
    // An assertion and not an expectation, because the next line indexes the log.
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("Cue.motion: must be \"shake\" or \"swing\""), std::string::npos) << g.log.lines()[0];
}

// Room 1 as shipped: each refusal the game makes has one cue, on the thing the player tapped.
struct ShippedRefusal {
    const char* refusal;
    const char* moves;
    const char* caption = "";
    bool flashes = false;
};

const ShippedRefusal kShippedRefusals[] = {
    {.refusal = "Item1use1no04", .moves = "Door", .caption = "DoorCaption"},
    {.refusal = "Item2use1no04", .moves = "View045Thing", .caption = "HatchScrewsCaption"},
    {.refusal = "No04box1Answer", .moves = "Lock1Panel", .flashes = true},
    {.refusal = "No04box2Answer", .moves = "Lock2Panel", .flashes = true},
    {.refusal = "No04box3Answer", .moves = "Lock3Panel", .flashes = true},
    {.refusal = "No04box4Answer", .moves = "Lock4Panel", .flashes = true},
    {.refusal = "No04box5Answer", .moves = "Lock5Panel", .flashes = true},
};

// The lower limit for the font size of shipped captions, checked below.
constexpr int kSmallestCaptionUnits = 44;

TEST(Cue, TheShippedRoomAnswersEachRefusalOnTheThingTapped) {
    testing_support::TestWorld t{game::registerGame};
    t.world.setContentDir(KH_CONTENT_DIR);
    // The settings are in place before the room loads.
    t.settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
    ASSERT_TRUE(t.world.loadSceneNow("room1"));
    t.frames(1);
    for (const ShippedRefusal& r : kShippedRefusals) {
        SCOPED_TRACE(r.refusal);
        std::vector<const Cue*> cues;
        // Searches every live component, so a cue is found whichever object carries it.
        for (const eng::Component* c : t.world.liveComponents())
            if (const auto* cue = dynamic_cast<const Cue*>(c); cue && cue->on == r.refusal) cues.push_back(cue);
        // None would leave the refusal unanswered; two would answer it twice. It also guards the
        // index below.
        ASSERT_EQ(cues.size(), 1u);
        const Cue& cue = *cues[0];
        // A cue without a target moves its own object, so the name is taken from there when moves
        // is null.
        EXPECT_EQ(cue.moves ? cue.moves->name() : cue.object().name(), r.moves);
        EXPECT_EQ(cue.caption ? cue.caption->name() : std::string(), r.caption);
        EXPECT_EQ(cue.flash, r.flashes);
        if (cue.caption) {
            const auto* text = cue.caption->get<eng::Text>();
            // Stops before the text is used when the caption object has no Text component.
            ASSERT_NE(text, nullptr);
            EXPECT_GE(text->fontSize(), kSmallestCaptionUnits);
            EXPECT_FALSE(cue.caption->activeSelf()) << "hidden until the refusal";
        }
    }
}

TEST(PlayingPicture, TheWindowLooksAsTheWaterSounds) {
    GameWorld g;
    g.load(R"({"objects":[{"name":"Water","components":[{"type":"AudioSource","clip":"water.ogg","loop":true}]},
        {"name":"Sash","components":[{"type":"Image","shape":"none"},{"type":"PlayingPicture","source":"Water","whilePlaying":"sash_open.png"}]}]})");
    // Runs a frame before reading, because the picture follows the sound when the world steps, not
    // at the moment of play() or stop().
    auto picture = [&] {
        g.frames(1);
        return g.obj("Sash").get<eng::Image>()->picture();
    };
    EXPECT_EQ(picture(), "") << "shut while the water is not heard";
    g.obj("Water").get<eng::AudioSource>()->play();
    EXPECT_EQ(picture(), "sash_open.png");
    g.obj("Water").get<eng::AudioSource>()->stop();
    EXPECT_EQ(picture(), "");
}

}  // namespace
