// Sound effects by number, screen music, the volume window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "game/register_game.h"
#include "game/sound/audio_manager.h"
#include "game/state/flag_manager.h"
#include "support/test_world.h"

using testing_support::TestWorld;
using Event = eng::RecordingAudio::Event;

namespace {

// A small room with all the sound parts. The clip table has 16 entries, 0 to 15, and each file
// name carries its own number, so a test can tell from the clip which number was played. Beep
// plays number 2 through its button, the music is set to volume 0.6, and the volume window starts
// off to the side at -4500.
const char* kRoom = R"({"objects":[
  {"name":"Managers","components":[{"type":"FlagManager"}]},
  {"name":"Sound","components":[{"type":"AudioSource"},
     {"type":"AudioManager","Source_SE":"Sound","clip":["se00.wav","se01.wav","se02.wav","se03.wav","se04.wav","se05.wav","se06.wav","se07.wav","se08.wav","se09.wav","se10.wav","se11.wav","se12.wav","se13.wav","se14.wav","se15.wav"]}]},
  {"name":"Music","components":[{"type":"AudioSource","clip":"bgm.wav","loop":true,"volume":0.6}]},
  {"name":"BgmWindow","x":-4500,"children":[
     {"name":"Volume","w":1000,"h":80,"components":[{"type":"Slider","onValueChanged":["BgmManager.click_slider"]}]}]},
  {"name":"Bgm","components":[{"type":"BgmManager","BgmWindow":"BgmWindow","Source_BGM":"Music","slider3":"Volume"}]},
  {"name":"Beep","components":[{"type":"Se_go","noSE":2},{"type":"Button","onClick":["Se_go.Sego"]}]}
]})";

class SoundTest : public ::testing::Test {
protected:
    // The frame runs the components' start, so the music's own events are already recorded when a
    // test begins.
    void SetUp() override {
        t.load(kRoom);
        t.frames(1);
    }
    game::AudioManager& audio() { return game::AudioManager::Instance(t.world); }
    // Returns the events of one kind in the order they came, but empties the whole record, the
    // other kinds too. A test that wants two kinds from the same stretch cannot get them with two
    // calls.
    std::vector<Event> take(Event::Kind kind) {
        std::vector<Event> out;
        for (auto& e : t.audio.events)
            if (e.kind == kind) out.push_back(e);
        t.audio.events.clear();
        return out;
    }
    TestWorld t{game::registerGame};
};

TEST_F(SoundTest, EffectsOverlapAndAreSilencedBySeButMusicIsNot) {
    take(Event::Once);
    audio().PlaySE(1);
    audio().PlaySE(1);
    t.tapObject("Beep");
    auto shots = take(Event::Once);
    ASSERT_EQ(shots.size(), 3u);  // two quick plays of one number both sound
    EXPECT_EQ(shots[0].clip, "se01.wav");
    // The third shot came from the button, whose noSE is 2.
    EXPECT_EQ(shots[2].clip, "se02.wav");

    // Switching `se` off must silence both ways to an effect, the direct call and the button.
    audio().se = false;
    audio().PlaySE(1);
    t.tapObject("Beep");
    EXPECT_TRUE(take(Event::Once).empty());
    // `se` is still off here, so a start event proves that the music does not depend on it.
    t.registry.find("BgmManager")->op("BgmPlay")->call(*t.world.findActive("BgmManager"));
    EXPECT_EQ(take(Event::Start).size(), 1u);
}

TEST_F(SoundTest, ANumberOutsideTheTableLogsOneLineAndPlaysNothing) {
    take(Event::Once);
    // 16 is the first number past the table and -1 the first before it. Each must be refused with
    // a line of its own, hence two lines below.
    audio().PlaySE(16);
    audio().PlaySE(-1);
    EXPECT_TRUE(take(Event::Once).empty());
    ASSERT_EQ(t.log.lines().size(), 2u);
    EXPECT_NE(t.log.lines()[0].find("sound 16 is not in the clip table (0 ... 15)"), std::string::npos);
}

TEST_F(SoundTest, MusicStartsWithTheScreenAndTheSliderShowsItsVolume) {
    // SetUp ran the start: the music started at its scene volume and the slider shows it.
    TestWorld fresh{game::registerGame};
    fresh.load(kRoom);
    fresh.frames(1);
    ASSERT_FALSE(fresh.audio.events.empty());
    bool started = false;
    for (auto& e : fresh.audio.events)
        if (e.kind == Event::Start && e.clip == "bgm.wav" && e.loop) started = true;
    EXPECT_TRUE(started);
    auto* slider = fresh.obj("Volume").get<eng::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);

    // Moving the slider changes the music volume only.
    fresh.audio.events.clear();
    // Goes through the slider's onValueChanged to BgmManager.click_slider, which passes the value
    // on to the music's source. The effects' source stays at 1.
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(fresh.obj("Music").get<eng::AudioSource>()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(fresh.obj("Sound").get<eng::AudioSource>()->volume(), 1.0f);
}

TEST_F(SoundTest, ALaterCopyOfTheAudioManagerRemovesOnlyItselfAndTheFirstKeepsPlaying) {
    // Kept to compare after the next scene: the first manager must outlive the load, and Instance
    // must go on returning the same object.
    game::AudioManager* first = &audio();
    t.load(R"({"objects":[{"name":"Sound2","components":[{"type":"AudioSource"},
        {"type":"AudioManager","Source_SE":"Sound2","clip":["other.wav"]}]}]})", "room2");
    t.frames(1);
    ASSERT_NE(t.world.find("Sound2"), nullptr);  // the object stays, with its sound source
    EXPECT_EQ(t.obj("Sound2").getByType("AudioManager"), nullptr);
    EXPECT_EQ(&audio(), first);
    take(Event::Once);
    audio().PlaySE(8);
    // The second manager's table held only other.wav, so se08.wav proves that the first table is
    // still the one in use.
    EXPECT_EQ(take(Event::Once).at(0).clip, "se08.wav");
}

TEST(Music, Flag149StopsItInsteadOfStartingIt) {
    TestWorld t{game::registerGame};
    // A scene with only the flags comes first, so that flag 149 can be set before the music's
    // screen starts. The flag must last through the load of the room for the start to see it.
    t.load(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"}]}]})", "first");
    game::setFlag(t.world, 149, true);
    std::vector<std::string> music;
    // Listens before the room is loaded; added later, it would miss what the start does.
    t.world.addEventListener([&music](const std::string& kind, const std::string& detail) {
        if (kind == "music") music.push_back(detail);
    });
    t.load(kRoom);
    t.frames(1);
    // The screen's start stops the music: a start that did nothing at all would pass the check below.
    EXPECT_EQ(music, std::vector<std::string>{"stop Music"});
    for (auto& e : t.audio.events) EXPECT_NE(e.kind, Event::Start);
}

TEST_F(SoundTest, TheVolumeWindowClicksThenSlidesToItsRestingPlaces) {
    take(Event::Once);
    auto call = [&](const char* op) { t.registry.find("BgmManager")->op(op)->call(*t.world.findActive("BgmManager")); };
    // No frame runs between this call and the two checks after it, so they see the click already
    // played and the window not yet moved.
    call("OpenBgmWindow");
    auto clicks = take(Event::Once);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].clip, "se08.wav");
    EXPECT_EQ(t.obj("BgmWindow").localPosition().x, -4500);  // the click comes first, then it moves
    // The slide advances with the frames, and after 61 of them the window must stand exactly at
    // its resting place: 0 when open, -4500 when closed.
    t.frames(61);
    EXPECT_EQ(t.obj("BgmWindow").localPosition().x, 0);
    call("CloseBgmWindow");
    t.frames(61);
    EXPECT_EQ(t.obj("BgmWindow").localPosition().x, -4500);
}

}  // namespace
