#pragma once
// The content check's rule for how texts read: each text at least kMinTextUnits high, and its
// colour in contrast with what is drawn behind its box, by the ratio of relative luminances that
// accessibility guidelines use: 4.5 : 1, or 3 : 1 for large text.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {
class Log;
class Text;
class World;
}  // namespace eng

namespace tools {

// The canvas is 1080 units across for a 360 dp phone: 3 units to a dp.
constexpr float kMinTextUnits = 44;
constexpr float kLargeTextUnits = 72;  // 24 dp: large text, which reads at a lower contrast
constexpr float kTextContrast = 4.5f;
constexpr float kLargeTextContrast = 3.0f;
// The share of a text's letters that must reach the ratio: busy art behind the words counts, a
// few pixels of a stray line do not.
constexpr float kContrastShare = 0.9f;
constexpr float kNothingWritten = 21;  // the highest ratio there is

// (L1 + 0.05) / (L2 + 0.05), the lighter over the darker; both colours opaque.
float contrastRatio(eng::Color a, eng::Color b);

// What the rule says of a text of this size and the contrast its box reaches, or nothing.
std::optional<std::string> judgeText(float fontUnits, float contrast, eng::Color colour);

// The scene drawn as a player sees it, but without its texts, in memory: what each text is read against.
class Backdrop {
public:
    Backdrop(const std::string& contentDir, eng::Size canvas, eng::Log& log);
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    bool ready() const { return lettersCanvas_ != nullptr; }
    // Draws the world as it stands without its texts, with only this text, and the text alone,
    // and gives the contrast that kContrastShare of its letters' pixels reach against what the
    // scene draws under them; kNothingWritten when no letter shows (off the canvas, or covered).
    float contrastOf(eng::World& world, eng::Text& text);

private:
    class TextlessCanvas;
    // The scene without its texts, and one text alone on a clear surface.
    SDL_Surface* scene_ = nullptr;
    SDL_Surface* letters_ = nullptr;
    SDL_Surface* written_ = nullptr;  // the scene with the one text written in it
    SDL_Renderer* sceneRenderer_ = nullptr;
    SDL_Renderer* lettersRenderer_ = nullptr;
    std::unique_ptr<TextlessCanvas> sceneCanvas_, lettersCanvas_;
};

}  // namespace tools
