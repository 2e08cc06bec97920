/*
 * Answers the platform interfaces from plain public fields and lists. A test sets the fields of
 * the device to choose what the game is told, and reads what the application, the sound output and
 * the canvas have appended to their lists. Nothing here empties those lists, so a reader who wants
 * one step or one frame must clear them before it.
 */
#pragma once
// The headless backend: no window, no sound card. Everything the game asks of the platform is
// recorded so tests can read it back.

#include <string>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/core/canvas.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace eng {

class RecordingDevice : public Device {
public:
    Language lang = Language::Other;
    bool network = true;
    bool android = false;
    bool back = false;          // the world's driver clears it after each frame
    bool escapeIsBack = false;  // a desktop whose Escape is the back key

    Language language() const override { return lang; }
    bool networkReachable() const override { return network; }
    bool isAndroid() const override { return android; }
    bool backKeyDown() const override { return back; }
    // Tells whether there is such a key at all, not whether it is down; `back` tells that.
    bool hasBackKey() const override { return android || escapeIsBack; }
};

class RecordingApplication : public Application {
public:
    using Application::Application;
    std::vector<std::string> opened;
    bool quitRequested = false;
    // Only sets the flag, so the test goes on running and can look at it.
    void quit() override { quitRequested = true; }

protected:
    // The address is noted and nothing is opened.
    void launch(const std::string& url) override { opened.push_back(url); }
};

class RecordingAudio : public AudioOut {
public:
    // Fields that a kind has no use for are filled with an empty clip, 0 or false: a Stop has no
    // clip, and its volume of 0 means nothing.
    struct Event {
        enum Kind { Once, Start, Stop, Volume } kind;
        int source;
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Event> events;

    // Numbers start at 1 and are not used again after a source is destroyed, so events of two
    // sources do not mix.
    int createSource() override { return next_++; }
    // Leaves a Stop event, the same as a plain stop().
    void destroySource(int source) override { stop(source); }
    void playOnce(int source, const std::string& clip, float volume) override { events.push_back({Event::Once, source, clip, volume, false}); }
    void start(int source, const std::string& clip, float volume, bool loop) override {
        events.push_back({Event::Start, source, clip, volume, loop});
    }
    void stop(int source) override { events.push_back({Event::Stop, source, {}, 0, false}); }
    void setVolume(int source, float volume) override { events.push_back({Event::Volume, source, {}, volume, false}); }
    // Clips played once, in order.
    std::vector<std::string> oneShots() const;

private:
    int next_ = 1;
};

// Records draw calls of the last frame drawn.
class RecordingCanvas : public Canvas {
public:
    // Stroke widths, text sizes and alignment are not kept, so a test cannot ask for them here.
    struct Op {
        enum Kind { FillRect, Ellipse, Outline, Line, Picture, Text, Texture } kind;
        Rect rect;
        Color color;
        std::string detail;  // the picture file or the text
        bool underline = false;  // a text drawn as a link
    };
    explicit RecordingCanvas(Size size = {1080, 1920}) : size_(size) {}
    std::vector<Op> ops;

    Size size() const override { return size_; }
    void fillRect(const Rect& r, Color c, float) override { ops.push_back({Op::FillRect, r, c, {}}); }
    void fillEllipse(const Rect& r, Color c) override { ops.push_back({Op::Ellipse, r, c, {}}); }
    void outlineRect(const Rect& r, Color c, float) override { ops.push_back({Op::Outline, r, c, {}}); }
    // The rectangle holds the start and the way to the end, so its sides may be negative: a line
    // from (10, 40) to (4, 50) becomes {10, 40, -6, 10}.
    void line(float x1, float y1, float x2, float y2, Color c, float) override { ops.push_back({Op::Line, {x1, y1, x2 - x1, y2 - y1}, c, {}}); }
    void picture(const std::string& file, const Rect& r, Color tint, float) override { ops.push_back({Op::Picture, r, tint, file}); }
    void text(const std::string& t, const Rect& r, float, Color c, Align) override { ops.push_back({Op::Text, r, c, t}); }
    void underlinedText(const std::string& t, const Rect& r, float, Color c, Align) override { ops.push_back({Op::Text, r, c, t, true}); }
    void texture(const eng::Texture&, const Rect& r, Color tint) override { ops.push_back({Op::Texture, r, tint, {}}); }

private:
    Size size_;
};

}  // namespace eng
