/*
 * Checks a game's content folder and returns what is wrong as a list of findings. checkContent
 * runs one SceneCheck per scene, and the scenes share one cache of picture and sound verdicts, one
 * open font and the hint table. A SceneCheck first goes over the scene's JSON for unknown names,
 * then loads the scene into a recording world and tries the loaded objects against the rules for
 * assets, strips, buttons, banners and texts. The loaded objects are paired with their JSON before
 * those rules run, because a finding's place is looked up through that pairing. Rules that need a
 * control in front move the live world and must put it back before the next one is judged.
 */
#include "tools/check/content_check.h"
#include "tools/check/banner_zone_rule.h"
#include "tools/check/contrast_rule.h"
#include "tools/check/frame_fit_rule.h"
#include "tools/check/target_rule.h"
#include "game/hints/hint_table.h"
#include "tools/check/png_rows_rule.h"
#include "tools/pictures/drawn_pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_file.h"
#include "engine/core/object.h"
#include "engine/core/utf8.h"
#include "engine/platform/countries.h"
#include "engine/sdl/asset_check.h"
#include "engine/sdl/asset_path.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/stderr_capture.h"
#include "engine/sdl/text_lines.h"
#include "engine/core/world.h"
#include "engine/recording/recording_world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/consent/text_localizer.h"
#include "game/hints/hint_book.h"
#include "game/puzzles/number_lock.h"
#include "game/register_game.h"
#include "game/rooms/conditional_moves.h"
#include "game/rooms/item_actions.h"
#include "game/rooms/moves.h"

namespace tools {

// A finding about a whole file has no object, and then the object part is left out. The kind is
// not part of the line, so a caller that wants it has to print it itself.
std::string Finding::line() const {
    std::string s = where + ": ";
    if (!object.empty()) s += "object '" + object + "': ";
    return s + message;
}

namespace {

namespace fs = std::filesystem;
using eng::Json;

constexpr float kPlace = 0.5f;  // how near a strip child must sit to its place

// The length test comes first because std::equal is given only the start of s: with a tail longer
// than s it would read past the beginning of the text.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) { return std::tolower(a) == b; });
}
// The ending of the name alone decides which strings are pictures. assetsIn asks this about the
// string fields of components, whatever the field is called, so a format missing from this list is
// passed over without a finding.
bool isPictureFile(const std::string& s) {
    for (const char* e : {".png", ".svg", ".jpg", ".jpeg", ".bmp", ".gif", ".webp", ".qoi", ".tif"})
        if (endsWith(s, e)) return true;
    return false;
}
bool isSoundFile(const std::string& s) {
    for (const char* e : {".wav", ".ogg", ".mp3", ".flac", ".opus"})
        if (endsWith(s, e)) return true;
    return false;
}

// Makes a text fit for one line of a finding: a line break is shown as the two characters \n, and
// a long text is cut. Lengths are bytes, not characters, so a Japanese text is cut after fewer
// characters than an English one.
std::string quoted(const std::string& text) {
    std::string s;
    for (char c : text) s += c == '\n' ? std::string("\\n") : std::string(1, c);
    // Up to 60 bytes stay whole; beyond that 57 are kept and three dots added. If byte 57 is
    // inside a UTF-8 character, the cut moves back to that character's first byte, so no half
    // character is printed. One ASCII letter and twenty 3-byte characters make 61 bytes: byte 57
    // is the third byte of a character that starts at 55, so 55 bytes are kept.
    if (s.size() > 60) {
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s = s.substr(0, cut) + "...";
    }
    return "'" + s + "'";
}

// %g drops trailing zeros and keeps six significant digits: 170.0 gives 170 and 0.5 gives 0.5. The
// longest such result is far shorter than the 32 bytes of the buffer.
std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// A text that holds a word (not only digits, arrows and signs) is one the player reads, so it
// needs its Japanese and Korean versions.
bool hasLetters(const std::string& s) {
    // nextCodepoint moves i past the character it returns, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();) {
        const Uint32 c = eng::nextCodepoint(s, i);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
        // Accented Latin letters. The multiplication sign U+00D7 and the division sign U+00F7 sit
        // among them but are signs, so "2 × 3" needs no translation.
        if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return true;
        // Greek and Cyrillic, then the Japanese kana, the CJK ideographs and the Korean syllables.
        // An arrow such as U+25B2 is in none of these ranges, so a text of arrows alone gives
        // false.
        if ((c >= 0x370 && c <= 0x52F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3))
            return true;
    }
    return false;
}

// The runs of ASCII digits, in order: "Chalked on the boards: 2 9 5 8" gives 2, 9, 5, 8. A lock's
// clue is its digits, so every language must keep them, in the same order.
std::vector<std::string> digitRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    // The space added at the end closes a run that the text ends with: in "Code 12" the run 12 is
    // pushed when that space is reached. Going byte by byte is sound for UTF-8, since the bytes of
    // a longer character are never ASCII digits. Full-width digits are not counted, so a
    // translation that uses them in place of ASCII ones is reported.
    for (char ch : text + ' ') {
        if (ch >= '0' && ch <= '9') {
            run += ch;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    return runs;
}

// Gives "none" for an empty list, so that a finding can say that a text has the numbers none
// instead of ending in a gap. The runs 2, 9 and 5 give "2 9 5".
std::string joined(const std::vector<std::string>& runs) {
    std::string s;
    for (const std::string& r : runs) s += (s.empty() ? "" : " ") + r;
    return s.empty() ? "none" : s;
}

// Texts the game's code writes while it runs. They carry no translation: one would be written
// over, or worse, change what the code reads back.
struct TextTheCodeWrites {
    const char* scene;
    const char* object;
    // Goes into a finding between parentheses, so it is worded as a phrase and not as a sentence.
    const char* why;
};
constexpr TextTheCodeWrites kTextsTheCodeWrites[] = {
    {.scene = "gdpr", .object = "Caption", .why = "the picked country's name, which the consent check compares with the country table"},
    {.scene = "gdpr", .object = "CountryName", .why = "the picked country's name and code, written by the country picker"},
};

// Both names must match exactly, so a Caption in another scene is checked like any other text. The
// pointer leads into the constant table and stays valid. Null means that the ordinary text rules
// apply.
const TextTheCodeWrites* writtenByTheCode(const std::string& scene, const std::string& object) {
    for (const TextTheCodeWrites& w : kTextsTheCodeWrites)
        if (scene == w.scene && object == w.object) return &w;
    return nullptr;
}

// ---------------------------------------------------------------- pictures, sounds and the font

class Assets {
public:
    // Read from where the game reads them: pictures from the content and the country flags'
    // package, sounds from the content alone.
    explicit Assets(const std::string& contentDir) : pictureFolders_(contentDir, {eng::Countries::kFlagFolder}), soundFolders_(contentDir) {}

    // Empty when the file reads and decodes; else what is wrong.
    const std::string& picture(const std::string& file) {
        // A file is judged once and its verdict kept, also when it is used in many scenes.
        // try_emplace puts in an empty string, which is the verdict for a good file, and the
        // branches below write over it if they find a fault. References to the stored string stay
        // valid because a std::map does not move its entries.
        auto [it, added] = pictures_.try_emplace(file);
        if (!added) return it->second;
        const eng::AssetPath where = pictureFolders_.resolve(file);
        const std::string& path = where.shown;
        std::error_code ec;
        if (!where.problem.empty()) {
            it->second = "picture " + path + ": " + where.problem;
        } else if (!fs::is_regular_file(where.file, ec)) {
            it->second = "no such picture: " + path;
        } else if (const eng::PictureCheck check = eng::checkPictureFile(where.file); !check.problem.empty()) {
            // Its header first, as the game reads it: an oversized picture is never decoded.
            it->second = "picture " + path + ": " + check.problem;
        } else if (SDL_Surface* s = decodePicture(where, check.kind, it->second)) {
            // The pixels are not needed, only the fact that they decoded. On a failed decode the
            // branch is not entered, and decodePicture has already written the reason into the
            // stored verdict.
            SDL_FreeSurface(s);
        }
        return it->second;
    }
    // Follows the same path as picture(), with its own folders and cache. The tests run from cheap
    // to costly, and the first that fails gives the verdict: an unresolved name, a missing file, a
    // fault found by checkSoundFile, and for WAVE files a full decode.
    const std::string& sound(const std::string& file) {
        auto [it, added] = sounds_.try_emplace(file);
        if (!added) return it->second;
        const eng::AssetPath where = soundFolders_.resolve(file);
        const std::string& path = where.shown;
        std::error_code ec;
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        eng::SoundCheck check;
        if (!where.problem.empty()) {
            it->second = "sound " + path + ": " + where.problem;
        } else if (!fs::is_regular_file(where.file, ec)) {
            it->second = "no such sound: " + path;
        } else if (check = eng::checkSoundFile(where.file); !check.problem.empty()) {
            it->second = "sound " + path + ": " + check.problem;
        } else if (check.kind != "WAVE") {
            // Ogg Vorbis and MP3: their pages or frames were looked at; SDL_mixer decodes them in play.
        } else if (SDL_LoadWAV(where.file.c_str(), &spec, &buffer, &length)) {
            // SDL allocated the sample buffer, so SDL must free it. A file can decode without
            // error and still hold no samples, which is why the length is tested apart from the
            // decode.
            SDL_FreeWAV(buffer);
            if (length == 0) it->second = "sound " + path + " holds no samples";
        } else {
            it->second = "sound " + path + " does not decode as WAVE (" + SDL_GetError() + ")";
        }
        return it->second;
    }

private:
    // Decoded as the game decodes it (an SVG at its own size), the decoder's complaints in `problem`.
    static SDL_Surface* decodePicture(const eng::AssetPath& where, const std::string& kind, std::string& problem) {
        // The capture is opened before the decoder runs and finished straight after, so the text
        // it returns belongs to this picture. That text is preferred in the finding, and
        // SDL_image's own error is used when nothing was captured. If the picture decodes,
        // whatever was said is dropped.
        eng::StderrCapture quiet;
        SDL_Surface* s = eng::decodePicture(where.file, kind);
        const std::string said = quiet.finish();
        if (!s) problem = "picture " + where.shown + " does not decode (" + (said.empty() ? std::string(IMG_GetError()) : said) + ")";
        return s;
    }

    eng::AssetFolders pictureFolders_, soundFolders_;
    // Keyed by the file name as the scene writes it, with an empty value for a good file. A faulty
    // file is looked at once, but each field that names it still gets its own finding.
    std::map<std::string, std::string> pictures_, sounds_;
};

// Owns the one open font that texts are measured with. An object whose font did not open is still
// valid, but then only open() may be asked: missingGlyph, measure and width hand the pointer on
// without testing it.
class Font {
public:
    explicit Font(const std::string& path) {
        if (path.empty()) return;
        // SDL_ttf is started only if nobody has started it yet. If that fails, the font stays null
        // and open() says so, with no exception.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        font_ = TTF_OpenFont(path.c_str(), 48);
    }
    ~Font() {
        if (font_) TTF_CloseFont(font_);
    }
    // The destructor closes the font, so a copy would close the same font a second time.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool open() const { return font_ != nullptr; }

    // The first character of the text the font has no glyph for, or 0.
    Uint32 missingGlyph(const std::string& text) const {
        for (size_t i = 0; i < text.size();) {
            const Uint32 cp = eng::nextCodepoint(text, i);
            // Control characters such as the line break have no glyph to look for, and the
            // replacement character U+FFFD is passed over too. As everything below 0x20 is
            // skipped, the 0 returned for "nothing missing" cannot be mistaken for a character.
            if (cp < 0x20 || cp == 0xFFFD) continue;
            if (!TTF_GlyphIsProvided32(font_, cp)) return cp;
        }
        return 0;
    }

    // Width and height of the rendered picture in pixels, before any shrinking; fit() works out
    // the scale from them.
    struct Measured {
        int w = 0, h = 0;
        std::vector<std::string> tooWide;  // lines the rules cannot break to the box's width
    };

    // The size the text takes at `px`, broken into lines for a box `wrap` wide and rendered the way
    // the desktop backend renders it.
    std::optional<Measured> measure(const std::string& text, int px, int wrap) {
        // The font keeps its size between calls, so the size is set only when it changes. px_ has
        // to tell the truth about the font: it starts at 48 because the constructor opens the font
        // at 48, and the two numbers must be changed together.
        if (px != px_) TTF_SetFontSize(font_, px);
        px_ = px;
        eng::BrokenText lines = eng::breakForFont(font_, text, wrap);
        // The text is already broken into lines, and a wrap length of 0 tells SDL_ttf to break at
        // line breaks only. A width here would let it break the lines again by its own rules. The
        // colour does not matter, since only the size of the surface is read.
        SDL_Surface* s = TTF_RenderUTF8_Solid_Wrapped(font_, lines.joined().c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return std::nullopt;
        Measured m{s->w, s->h, std::move(lines.tooWide)};
        SDL_FreeSurface(s);
        return m;
    }
    // How wide one line is at the size last measured.
    int width(const std::string& line) const {
        int w = 0;
        TTF_SizeUTF8(font_, line.c_str(), &w, nullptr);
        return w;
    }

private:
    TTF_Font* font_ = nullptr;
    int px_ = 48;
};

// ---------------------------------------------------------------- what the code brings to the front

struct Shown {
    std::map<int, std::vector<std::string>> views;     // view n -> what shows it
    std::map<int, std::vector<std::string>> closeUps;  // close-up k -> what shows it
};

// Items and states count from 1, close-ups from 0, with three states to an item. Item 1 state 1 is
// 0, item 1 state 3 is 2, item 2 state 1 is 3, and item 4 state 2 is 10. A fourth state would get
// the number of the next item's first one.
int closeUpNumber(int item, int state) { return 3 * (item - 1) + (state - 1); }

std::string closeUpName(int k) {
    // Turns a number back into the item and state it came from by going through the game's
    // close-ups until one has that number; the first match is kept. A number that no close-up of
    // the game has, for instance from a binding to a wrong item, is named by the bare number.
    int found = -1, fi = 0, fs_ = 0;
    game::forEachCloseUp([&](const std::string&, int item, int state) {
        if (closeUpNumber(item, state) == k && found < 0) found = k, fi = item, fs_ = state;
    });
    return found < 0 ? "close-up " + std::to_string(k) : "close-up " + std::to_string(fi) + "_" + std::to_string(fs_);
}

// A row can show something from any of its three step lists, so all three are read, whichever of
// them would run in play. Steps other than showing a view or a close-up are passed over.
void addRows(Shown& shown, const std::vector<game::Action>& rows) {
    for (const game::Action& row : rows)
        for (const auto* steps : {&row.steps, &row.ifSet, &row.refused})
            for (const game::Step& s : *steps) {
                const std::string by = std::string("Moves.") + row.operation;
                if (const auto* v = std::get_if<game::ShowView>(&s)) shown.views[v->view].push_back(by);
                else if (const auto* c = std::get_if<game::ShowCloseUp>(&s)) shown.closeUps[closeUpNumber(c->item, c->state)].push_back(by);
            }
}

// What the game's own rows and code show, whatever the scene.
Shown shownByCode() {
    // Built without looking at the scene, so a scene with the strips must have these views and
    // close-ups even if no control in it is bound to them. strips() adds the scene's own bindings
    // to the result.
    Shown shown;
    addRows(shown, game::kConditionalMoves);
    addRows(shown, game::kItemActions);
    for (size_t n = 0; n < game::kLocks.size(); ++n)
        shown.views[game::kLocks[n].view].push_back(std::string(game::kLocks[n].type) + ".AnswerButton");
    shown.views[game::Moves::kBehindItem2Spot].push_back("Moves.Item2use1no04");
    return shown;
}

// What an operation bound to a control shows: STAGEnnn a view; ITEMi_j and OpenItemN a close-up.
void addBinding(Shown& shown, const std::string& type, const std::string& op, const std::string& by) {
    // The %c at the end of each pattern catches trailing text: it matches only if something
    // follows the number, and then the count is one too high and the name is refused. STAGE12
    // gives a count of 1 and view 12, while STAGE12b gives 2 and is ignored. ITEM2_3 gives item 2
    // and state 3, which is close-up 5; OpenItem4 means state 1 of item 4, close-up 9.
    int n = 0, item = 0, state = 0;
    char tail = 0;
    if (type == "Moves" && std::sscanf(op.c_str(), "STAGE%d%c", &n, &tail) == 1) shown.views[n].push_back(by);
    else if ((type == "Moves" || type == "MoveAboutItems") && std::sscanf(op.c_str(), "ITEM%d_%d%c", &item, &state, &tail) == 2)
        shown.closeUps[closeUpNumber(item, state)].push_back(by);
    else if (type == "MoveAboutItems" && std::sscanf(op.c_str(), "OpenItem%d%c", &item, &tail) == 1)
        shown.closeUps[closeUpNumber(item, 1)].push_back(by);
}

// Names each source once, in the order first met, and stops at three so that a finding stays
// readable. Five different sources give the first three and "and 2 more".
std::string listOf(const std::vector<std::string>& by) {
    std::vector<std::string> u;
    for (const auto& b : by)
        if (std::find(u.begin(), u.end(), b) == u.end()) u.push_back(b);
    std::string s;
    for (size_t i = 0; i < u.size() && i < 3; ++i) s += (i ? ", " : "") + u[i];
    if (u.size() > 3) s += " and " + std::to_string(u.size() - 3) + " more";
    return s;
}

// ---------------------------------------------------------------- one scene

class SceneCheck {
public:
    // Serves one scene for one run. The options, assets, font, hint table and list of findings are
    // kept by reference or pointer, so they must outlive this object.
    SceneCheck(const CheckOptions& options, const std::string& name, Assets& assets, Font& font, const game::HintTable* hints, std::vector<Finding>& out)
        : options_(options), name_(name), label_(options.contentDir + "/scenes/" + name + ".json"), assets_(assets), font_(font), hints_(hints), out_(out) {}

    // Works in stages, each needing the one before. A file that cannot be read or parsed gives one
    // finding and ends the check; a scene that does not load ends it after the name checks,
    // because the remaining rules need live objects.
    void run() {
        std::ifstream in(label_, std::ios::binary);
        if (!in) return add("scene", label_, "", "cannot read the scene file");
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            scene_ = std::make_unique<eng::SceneFile>(ss.str(), label_, eng::SceneFile::templatesDirFor(label_));
        } catch (const std::exception& e) {
            out_.push_back({"json", "", "", e.what()});
            return;
        }
        // Made before the name checks although nothing is loaded yet: they look up component
        // types, fields and operations in this world's registry.
        hw_ = std::make_unique<eng::RecordingWorld>(game::registerGame);
        hw_->world.setContentDir(options_.contentDir);
        // The list is shared with the scenes checked earlier, so its length is noted here to tell
        // whether this scene's name checks added anything.
        const size_t before = out_.size();
        // Gathers the names of the whole scene before walkNames looks at any reference, because an
        // object may refer to one that stands later in the file.
        names();
        for (const Json& o : scene_->objects()) walkNames(o);
        const bool staticFindings = out_.size() > before;

        // If the name checks have found something, that is taken as the reason why the scene does
        // not load, and no second finding is added. Otherwise the last line of the world's log is
        // used, or a plain message if the log is empty.
        if (!hw_->world.loadSceneNow(name_)) {
            // The loader stops at its first error; the pass above has listed every name it knows of.
            if (!staticFindings) out_.push_back({"load", "", "", hw_->log.lines().empty() ? label_ + ": does not load" : hw_->log.lines().back()});
            return;
        }
        // The order of these calls matters. mapObjects fills the pairing that assets() walks and
        // where() reads, and strips() finds the two panels that bringToFront slides for buttons()
        // and readability(). Run earlier, those two would judge controls that are still out of
        // sight.
        mapObjects();
        assets();
        strips();
        buttons();
        texts();
        for (const auto& [o, what] : inBannerStrips(hw_->world)) add("banner", where(*o), o->name(), what);
        readability();
    }

private:
    void add(const std::string& kind, const std::string& where, const std::string& object, const std::string& message) {
        out_.push_back({kind, where, object, message});
    }

    // ------------------------------------------------ names: types, fields, operations, references

    void names() {
        // A std::function, because the lambda calls itself for the children. An object without a
        // text as its name is left out together with its children. A child Door of a root Room is
        // entered as the name Door and as the path Room/Door.
        std::function<void(const Json&, const std::string&)> collect = [&](const Json& o, const std::string& path) {
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
            const std::string n = o["name"].get<std::string>();
            const std::string p = path.empty() ? n : path + "/" + n;
            objectNames_.insert(n);
            objectPaths_.insert(p);
            if (o.contains("components") && o["components"].is_array())
                for (const Json& c : o["components"])
                    if (c.is_object() && c.contains("type") && c["type"].is_string()) typesHere_[c["type"].get<std::string>()].insert(n);
            if (o.contains("children") && o["children"].is_array())
                for (const Json& ch : o["children"]) collect(ch, p);
        };
        for (const Json& o : scene_->objects()) collect(o, "");
    }

    // A reference without a slash is met by any object of that name at any depth, one with a slash
    // by a full path from a root. Names are kept in a set, so two objects with the same name are
    // not told apart here.
    bool resolves(const std::string& ref) const {
        if (ref.find('/') == std::string::npos) return objectNames_.count(ref) > 0;
        if (objectPaths_.count(ref)) return true;
        // A path may start at any object found by name: "a/b" is b under the first a.
        for (const std::string& p : objectPaths_)
            if (p.size() > ref.size() && endsWith(p, "/" + ref)) return true;
        return false;
    }

    // A binding is either the text "Type.Operation" or an object with that text under "call" and,
    // if wanted, the name of its target under "object". Any other shape is passed over. The tests
    // stop at the first fault, because each rests on the one before: an operation cannot be looked
    // up on an unknown type.
    void checkBinding(const Json& b, const std::string& where, const std::string& object) {
        std::string call, on;
        if (b.is_string()) call = b.get<std::string>();
        else if (b.is_object() && b.contains("call") && b["call"].is_string()) {
            call = b["call"].get<std::string>();
            if (b.contains("object") && b["object"].is_string()) on = b["object"].get<std::string>();
        } else return;
        // The first dot splits the call: Moves.STAGE12 becomes the type Moves and the operation
        // STAGE12.
        const auto dot = call.find('.');
        if (dot == std::string::npos) return add("operation", where, object, "'" + call + "' is not Type.Operation");
        const std::string type = call.substr(0, dot), op = call.substr(dot + 1);
        const eng::TypeInfo* info = hw_registry().find(type);
        if (!info) return add("operation", where, object, "'" + call + "' names an unknown component type '" + type + "'");
        if (!info->op(op)) return add("operation", where, object, "'" + call + "': " + type + " has no operation '" + op + "'");
        if (!on.empty() && !resolves(on)) return add("reference", where, object, "'" + call + "' is bound to object '" + on + "', which is not in the scene");
        // Without a named target, some object in the scene has to carry a component of that type,
        // or the call has nothing to run on.
        if (on.empty() && !typesHere_.count(type)) add("reference", where, object, "'" + call + "': no " + type + " component in the scene");
    }

    // Goes through the JSON and not the loaded scene, so it can list the unknown names of the
    // whole file, where the loader stops at its first error.
    void walkNames(const Json& o) {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
        const std::string name = o["name"].get<std::string>();
        if (o.contains("components") && o["components"].is_array()) {
            for (const Json& c : o["components"]) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                const std::string type = c["type"].get<std::string>();
                const eng::TypeInfo* info = hw_registry().find(type);
                // With the type unknown there is nothing to hold its fields against, so they are
                // skipped and the component gives one finding.
                if (!info) {
                    add("type", scene_->where(c, "type"), name, "unknown component type '" + type + "'");
                    continue;
                }
                for (auto& [key, value] : c.items()) {
                    if (key == "type") continue;
                    const std::string at = scene_->where(c, key);
                    if (!info->fields.count(key)) {
                        add("field", at, name, type + " has no field '" + key + "'");
                        continue;
                    }
                    // A reference field holds one name or a list of names. A single value is
                    // wrapped in an array so that the same loop serves both, and the temporary
                    // array lives until the loop ends. Values that are not text are not judged
                    // here.
                    if (info->references.count(key)) {
                        for (const Json& r : value.is_array() ? value : Json::array({value}))
                            if (r.is_string() && !resolves(r.get<std::string>()))
                                add("reference", at, name, type + "." + key + " names no object: '" + r.get<std::string>() + "'");
                    }
                    if (key == "onClick" || key == "onValueChanged") {
                        for (const Json& b : value.is_array() ? value : Json::array({value})) checkBinding(b, at, name);
                    }
                }
            }
        }
        if (o.contains("children") && o["children"].is_array())
            for (const Json& ch : o["children"]) walkNames(ch);
    }

    // Usable only after run() has made the recording world.
    const eng::Registry& hw_registry() const { return hw_->registry; }

    // ------------------------------------------------ objects of the loaded scene and where they stand

    void mapObjects() {
        // Pairs each live root with its JSON by name, taking in the roots the world keeps in its
        // list of surviving ones. An entry is used once, so of two roots with the same name the
        // first gets the first entry and the second gets the next. Objects that find no entry stay
        // unpaired, and where() then gives the scene file alone.
        std::vector<const Json*> roots;
        for (const Json& o : scene_->objects()) roots.push_back(&o);
        std::vector<bool> used(roots.size(), false);
        for (const auto* list : {&hw_->world.sceneRoots(), &hw_->world.survivingRoots()})
            for (const auto& r : *list)
                for (size_t i = 0; i < roots.size(); ++i)
                    if (!used[i] && (*roots[i])["name"] == r->name()) {
                        used[i] = true;
                        mapObject(*r, *roots[i]);
                        break;
                    }
    }
    void mapObject(eng::Object& o, const Json& spec) {
        spec_[&o] = &spec;
        if (!spec.contains("children")) return;
        const Json& ch = spec["children"];
        // Children are paired by position, and the name must agree as well. Where it does not,
        // that child and everything below it stay unpaired, so that no finding points at another
        // object's lines.
        for (size_t i = 0; i < o.children().size() && i < ch.size(); ++i)
            if (ch[i]["name"] == o.children()[i]->name()) mapObject(*o.children()[i], ch[i]);
    }
    std::string where(const eng::Object& o) const {
        auto it = spec_.find(&o);
        return it == spec_.end() ? label_ : scene_->where(*it->second);
    }
    // The JSON of the component: the n-th of its type on the object.
    const Json* componentSpec(const eng::Component& c) const {
        // Counts how many components of the same type come before this one on the live object,
        // then skips as many in the JSON. For the second Text of an object nth is 1: the first
        // Text entry lowers it to 0 and the second is returned. The count goes down only for
        // entries of the same type, because && tests the type first.
        auto it = spec_.find(&c.object());
        if (it == spec_.end() || !it->second->contains("components")) return nullptr;
        int nth = 0;
        for (auto& other : c.object().components()) {
            if (other.get() == &c) break;
            if (other->typeName() == c.typeName()) ++nth;
        }
        for (const Json& cs : (*it->second)["components"])
            if (cs.value("type", "") == c.typeName() && nth-- == 0) return &cs;
        return nullptr;
    }
    // Points as closely as it can: at the field if the JSON writes it, else at the component, else
    // at the object. A field left at its default therefore still gets a useful place.
    std::string where(const eng::Component& c, const std::string& key) const {
        const Json* cs = componentSpec(c);
        if (!cs) return where(c.object());
        return cs->contains(key) ? scene_->where(*cs, key) : scene_->where(*cs);
    }

    template <class F>
    void eachObject(F&& fn) {
        hw_->world.forEachObject(fn);
    }

    // ------------------------------------------------ pictures and sounds

    void assetsIn(const Json& value, const std::string& at, const std::string& object) {
        // A field may hold a list of files, and lists inside lists are followed too. Values that
        // are neither a list nor a text are passed over.
        if (value.is_array()) {
            for (const Json& v : value) assetsIn(v, at, object);
            return;
        }
        if (!value.is_string()) return;
        const std::string file = value.get<std::string>();
        if (isPictureFile(file)) {
            if (const std::string& e = assets_.picture(file); !e.empty()) add("picture", at, object, e);
        } else if (isSoundFile(file)) {
            if (const std::string& e = assets_.sound(file); !e.empty()) add("sound", at, object, e);
        }
    }
    void assets() {
        for (auto& [obj, spec] : spec_) {
            if (!spec->contains("components")) continue;
            for (const Json& c : (*spec)["components"])
                for (auto& [key, value] : c.items())
                    if (key != "type") assetsIn(value, scene_->where(c, key), obj->name());
        }
    }

    // ------------------------------------------------ the strips of views and close-ups

    eng::Component* moves() const {
        // Null in a scene without a Moves component. strips() then stops at once, and rooms_ and
        // items_ stay null for the rest of the run.
        for (eng::Component* c : hw_->world.liveComponents())
            if (c->typeName() == "Moves") return c;
        return nullptr;
    }
    // The registry keeps, for each reference field of a type, a function that reads the object
    // from a component. The type's entry is used without a test for null, so the component must be
    // of a registered type.
    eng::Object* referenced(eng::Component& c, const std::string& field) const {
        const auto& refs = hw_->registry.find(c.typeName())->references;
        auto it = refs.find(field);
        return it == refs.end() ? nullptr : it->second(c);
    }
    // Compares the x position alone, with a tolerance because positions are floats, and returns
    // the first child near enough.
    static eng::Object* childAt(eng::Object& strip, float x) {
        for (auto& ch : strip.children())
            if (std::fabs(ch->localPosition().x - x) < kPlace) return ch.get();
        return nullptr;
    }

    // The views and the close-ups each stand in a row under one panel, and showing one slides the
    // panel until that child is at x 0. The child for view n must therefore sit at minus viewX(n),
    // and the one for close-up k at -k * kSpacing. Whatever can be shown, by the code or by a
    // button of this scene, is held against the children that are there.
    void strips() {
        eng::Component* m = moves();
        if (!m) return;
        rooms_ = referenced(*m, "PanelRooms");
        items_ = referenced(*m, "PanelItems");
        Shown shown = shownByCode();
        eachObject([&](eng::Object& o) {
            for (auto& c : o.components())
                if (auto* b = dynamic_cast<eng::Button*>(c.get()))
                    for (const eng::Binding& bind : b->onClick)
                        if (bind.op && bind.target) addBinding(shown, bind.target->typeName(), bind.op->name, "'" + o.name() + "' (" + bind.label + ")");
        });
        if (rooms_) {
            for (auto& [n, by] : shown.views)
                if (!childAt(*rooms_, -game::viewX(n)))
                    add("view", where(*rooms_), rooms_->name(),
                        "view " + std::to_string(n) + " is shown by " + listOf(by) + ", but no child sits at x = " + fmt(-game::viewX(n)));
        }
        if (items_) {
            // Goes over the close-ups, not over what shows them, so a missing one is reported once
            // and the finding lists its sources.
            for (auto& [k, by] : shown.closeUps)
                if (!childAt(*items_, -k * game::Moves::kSpacing))
                    add("view", where(*items_), items_->name(),
                        closeUpName(k) + " is shown by " + listOf(by) + ", but no child sits at x = " + fmt(-k * game::Moves::kSpacing));
            if (eng::Object* o = childAt(*items_, -game::Moves::kCloseUpsClosedX))
                add("view", where(*o), o->name(), "sits at x = " + fmt(-game::Moves::kCloseUpsClosedX) + " of " + items_->name() +
                                                      ", the place shown while no close-up is open: it would cover every view");
        }
    }

    // ------------------------------------------------ buttons

    // Puts the button's own view or close-up in front (or its window where windows open) and
    // activates what hides it; returns how to put everything back.
    std::function<void()> bringToFront(eng::Object& o) {
        // Changes the live world, so the caller must run the returned function before it touches
        // another object. Both lists note what was changed: where a panel stood, and which objects
        // were switched on.
        std::vector<std::pair<eng::Object*, eng::Vec3>> moved;
        std::vector<eng::Object*> activated;
        auto moveTo = [&](eng::Object* target, float x) {
            if (!target) return;
            moved.emplace_back(target, target->localPosition());
            target->setLocalX(x);
        };
        eng::Object* root = &o;
        // Climbs from the object to its root, switching on what is off on the way, since one
        // inactive ancestor is enough to hide it. When it reaches a direct child of a panel, it
        // slides that panel: for a child at x = 3000 the panel goes to -3000. For a view the
        // close-ups are also put away, as an open one would lie over the room.
        for (eng::Object* p = &o; p; p = p->parent()) {
            if (!p->activeSelf()) {
                activated.push_back(p);
                p->setActive(true);
            }
            if (p->parent() && p->parent() == rooms_) {
                moveTo(rooms_, -p->localPosition().x);
                moveTo(items_, game::Moves::kCloseUpsClosedX);
            } else if (p->parent() && p->parent() == items_) {
                moveTo(items_, -p->localPosition().x);
            }
            root = p;
        }
        const eng::Rect r = root->screenRect();
        const eng::Size canvas = hw_->world.canvasSize();
        // A root that lies wholly to the left or right of the canvas is taken for a closed window
        // and brought to x 0. The two panels are left out, because their place has just been set,
        // and so is an object that is its own root, which the canvas test in buttons() has to see
        // where it stands.
        if (root != &o && (r.x + r.w <= 0 || r.x >= canvas.w) && root != rooms_ && root != items_) moveTo(root, 0);
        return [moved, activated] {
            // Positions are put back in reverse order, so a panel moved twice ends where it stood
            // first. The lists are copied into the lambda, as they would otherwise be gone when it
            // runs.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) it->first->setLocalPosition(it->second);
            for (eng::Object* a : activated) a->setActive(false);
        };
    }

    // Gathers the buttons first and judges them afterwards, so that the world is not rearranged
    // while it is being walked. Buttons that are disabled or not interactable take no taps and are
    // not judged.
    void buttons() {
        std::vector<eng::Button*> all;
        eachObject([&](eng::Object& o) {
            for (auto& c : o.components())
                if (auto* b = dynamic_cast<eng::Button*>(c.get()); b && b->interactable && b->enabled()) all.push_back(b);
        });
        const eng::Size canvas = hw_->world.canvasSize();
        std::vector<Target> targets;
        const std::vector<eng::Rect> bannerZones = bannerStrips(hw_->world);
        for (eng::Button* b : all) {
            eng::Object& o = b->object();
            const std::string at = where(o);
            const eng::Rect tap = o.tapRect();
            if (tap.w < kMinButton || tap.h < kMinButton)
                add("button", at, o.name(), "is " + fmt(tap.w) + " x " + fmt(tap.h) + ", smaller than " + fmt(kMinButton) + " x " + fmt(kMinButton));
            auto restore = bringToFront(o);
            // Taken while the button is in front, because the neighbours are found by hit tests on
            // the world as it stands at this moment.
            targets.push_back(targetWithNeighbours(o, all, bannerZones));
            const eng::Rect r = o.screenRect();
            // A button that reaches past the canvas gives that finding alone; the tap at its
            // centre is tried only for one that lies wholly on it.
            if (r.x < 0 || r.y < 0 || r.x + r.w > canvas.w || r.y + r.h > canvas.h) {
                add("button", at, o.name(), "lies off the canvas (" + fmt(r.x) + ", " + fmt(r.y) + ", " + fmt(r.w) + " x " + fmt(r.h) + " of " +
                                                fmt(canvas.w) + " x " + fmt(canvas.h) + ")");
            } else if (eng::Object* top = hw_->world.hitTest(r.centreX(), r.centreY()); top != &o) {
                add("button", at, o.name(), top ? "is covered at its centre by '" + top->name() + "' (" + where(*top) + "), which takes the tap"
                                                : "takes no tap at its centre");
            }
            restore();
        }
        // The targets are judged together after the loop, when the world is back as it was loaded.
        for (Finding& f : judgeTargets(targets)) out_.push_back(std::move(f));
    }

    // The button where it takes taps, and the other buttons that take taps at their centres and on
    // their sides nearest it while it is in front, near enough that a finger could confuse them.
    Target targetWithNeighbours(eng::Object& o, const std::vector<eng::Button*>& all, const std::vector<eng::Rect>& keepOut) {
        Target t{.name = o.name(), .where = where(o), .area = o.tapRect(), .near = {}, .keepOut = keepOut};
        constexpr float kReach = kMinTarget + kTargetGap;
        for (eng::Button* other : all) {
            eng::Object& n = other->object();
            if (&n == &o) continue;
            const eng::Rect area = n.tapRect();
            // Buttons further away than the least target size and the least gap together are left
            // out before the hit tests.
            if (area.gapTo(t.area) >= kReach) continue;
            if (hw_->world.hitTest(area.centreX(), area.centreY()) != &n) continue;
            // Its side that faces this one may lie under something else that takes the taps there
            // (a window over the room): then a finger cannot confuse the two.
            const float nx = std::clamp(t.area.centreX(), area.x, area.x + area.w - 1), ny = std::clamp(t.area.centreY(), area.y, area.y + area.h - 1);
            // The point tried is the one in the neighbour's area nearest to this button's centre.
            // With that centre at (500, 300) and a neighbour at x 100, y 250, 200 wide and 100
            // high, it is (299, 300). The 1 taken off keeps the point inside the right and bottom
            // edges.
            if (hw_->world.hitTest(nx, ny) != &n) continue;
            t.near.push_back({.name = n.name(), .where = where(n), .area = area});
        }
        return t;
    }

    // ------------------------------------------------ texts

    // `what` names the text in a finding: "the Japanese text", "the Korean hint 2 (step 'the pot')".
    void fit(const eng::Text& t, const std::string& text, int px, const std::string& what, const std::string& at) {
        // Holds one text in one language against one box and can give several findings: a missing
        // glyph, a text too high for its box, one that passes its frame, and a line that cannot be
        // broken. An empty translation is skipped here; texts() reports it where it is needed.
        if (text.empty()) return;
        if (Uint32 cp = font_.missingGlyph(text)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            add("glyph", at, t.object().name(), "the font has no glyph for " + std::string(hex) + " in " + what + " " + quoted(text));
        }
        const eng::Size box = t.object().size();
        const int wrap = std::max(0, static_cast<int>(box.w));
        auto size = font_.measure(text, px, wrap);
        if (!size) return;
        // As the desktop backend draws it: a line wider than the box shrinks the whole text to fit.
        const float scale = (box.w > 0 && size->w > box.w) ? box.w / static_cast<float>(size->w) : 1.0f;
        // The height shrinks along with the width. A text measured at 600 x 60 in a box 500 wide
        // is scaled by 5/6 and takes 500 x 50, so a box 50 high still holds it. The half unit in
        // the test below leaves room for rounding.
        const float h = size->h * scale;
        if (h > box.h + 0.5f)
            add("overflow", at, t.object().name(), what + " " + quoted(text) + " at size " + std::to_string(px) + " needs " + fmt(std::round(size->w * scale)) +
                                                       " x " + fmt(std::round(h)) + "; its box is " + fmt(box.w) + " x " + fmt(box.h));
        if (const std::string past = frames_.check(t, size->w * scale, h); !past.empty()) add("overflow", at, t.object().name(), what + " " + quoted(text) + " at size " + std::to_string(px) + " " + past);
        // Reported even if the shrunk text fits its box, because it is then drawn smaller than its
        // size says. The first such line is quoted and the others are counted. Its width is read
        // at the size measure() has just set, so no other text may be measured in between.
        if (!size->tooWide.empty()) {
            const std::string& line = size->tooWide.front();
            const size_t more = size->tooWide.size() - 1;
            add("breaks", at, t.object().name(),
                what + " " + quoted(text) + " at size " + std::to_string(px) + " does not break into lines as wide as its box (" + fmt(box.w) + "): " +
                    quoted(line) + (more ? " and " + std::to_string(more) + " more" : "") + " is " + std::to_string(font_.width(line)) +
                    " wide and may not be split (a word, a code, or what the line rules keep together), so the text shrinks to " +
                    std::to_string(static_cast<int>(scale * 100)) + "%");
        }
    }

    // Every hint of the table, its codes filled in, in the box the hint window writes it in, at the
    // size each language gives that box.
    void hintsFit(const eng::Text& page) {
        if (!hints_) return;
        const auto* loc = page.object().get<game::TextLocalizer>();
        // A size of 0 in the localizer means that the language uses the Text's own size. texts()
        // and readability() follow the same rule.
        const int jaPx = loc && loc->JapaneseFontSize ? loc->JapaneseFontSize : page.fontSize();
        const int koPx = loc && loc->koreanFontSize ? loc->koreanFontSize : page.fontSize();
        for (const game::HintStep& step : hints_->steps)
            for (size_t n = 0; n < step.hints.size(); ++n) {
                const std::string which = " hint " + std::to_string(n + 1) + " (step '" + step.step + "')";
                const game::HintText& h = step.hints[n];
                // The findings carry the place of the hint step, not that of the page in the
                // scene, because it is the hint's wording that has to change. Hints are counted
                // from 1 in the message.
                fit(page, game::withCodes(h.en), page.fontSize(), "the English" + which, step.where);
                fit(page, game::withCodes(h.ja), jaPx, "the Japanese" + which, step.where);
                fit(page, game::withCodes(h.ko), koPx, "the Korean" + which, step.where);
            }
    }

    // A translation that drops, adds or reorders a number of the English text.
    void numbers(const eng::Text& t, const game::TextLocalizer& loc) {
        // The runs are compared as text and in order, so 2 9 8 5 does not match 2 9 5 8, and 07
        // does not match 7. A number that stands in the translation alone is a difference too.
        const std::vector<std::string> english = digitRuns(t.text());
        const std::pair<const char*, const std::string*> translations[] = {{"JapaneseText", &loc.JapaneseText}, {"koreanText", &loc.koreanText}};
        for (const auto& [field, text] : translations) {
            if (text->empty()) continue;  // the language rule reports it
            if (const std::vector<std::string> found = digitRuns(*text); found != english)
                add("numbers", where(loc, field), t.object().name(),
                    "the " + std::string(field[0] == 'J' ? "Japanese" : "Korean") + " text " + quoted(*text) + " has the numbers " + joined(found) +
                        ", the English " + quoted(t.text()) + " has " + joined(english));
        }
    }

    void texts() {
        std::set<std::string> writtenSeen;
        eachObject([&](eng::Object& o) {
            for (auto& c : o.components()) {
                auto* t = dynamic_cast<eng::Text*>(c.get());
                if (!t) continue;
                const auto* loc = o.get<game::TextLocalizer>();
                // A text the code writes is held to one rule, that it carries no translation, and
                // skips the others. Noting its name here lets the test after the walk find a
                // listed object that is missing or has no Text.
                if (const TextTheCodeWrites* w = writtenByTheCode(name_, o.name())) {
                    writtenSeen.insert(w->object);
                    if (loc)
                        add("written", where(*loc, "JapaneseText"), o.name(),
                            "carries a TextLocalizer, but the code writes this text (" + std::string(w->why) + ")");
                    continue;
                }
                if (t->text().empty()) continue;
                if (loc) numbers(*t, *loc);
                if (hasLetters(t->text())) {
                    const std::string at = where(*t, "text");
                    if (!loc) add("language", at, o.name(), "the text " + quoted(t->text()) + " has no Japanese or Korean version (no TextLocalizer)");
                    else if (loc->JapaneseText.empty() && loc->koreanText.empty())
                        add("language", at, o.name(), "the text " + quoted(t->text()) + " has no Japanese or Korean version");
                    else if (loc->JapaneseText.empty()) add("language", at, o.name(), "the text " + quoted(t->text()) + " has no Japanese version");
                    else if (loc->koreanText.empty()) add("language", at, o.name(), "the text " + quoted(t->text()) + " has no Korean version");
                }
                // The rules above need no font, so they still apply on a machine that has none.
                // What follows measures glyphs and cannot do without one.
                if (!font_.open()) continue;
                fit(*t, t->text(), t->fontSize(), "the English text", where(*t, "text"));
                if (loc) {
                    fit(*t, loc->JapaneseText, loc->JapaneseFontSize ? loc->JapaneseFontSize : t->fontSize(), "the Japanese text", where(*loc, "JapaneseText"));
                    fit(*t, loc->koreanText, loc->koreanFontSize ? loc->koreanFontSize : t->fontSize(), "the Korean text", where(*loc, "koreanText"));
                }
            }
            for (auto& c : o.components())
                if (auto* book = dynamic_cast<game::HintBook*>(c.get()); book && book->text && font_.open()) hintsFit(*book->text);
        });
        // The code finds these texts by name: one that is gone is a screen the code writes nothing on.
        for (const TextTheCodeWrites& w : kTextsTheCodeWrites)
            if (name_ == w.scene && !writtenSeen.count(w.object))
                add("written", label_, w.object, "the code writes this object's text (" + std::string(w.why) + "), but the scene has no such object with a Text");
    }

    // ------------------------------------------------ how texts read: size, and contrast with what is behind

    void readability() {
        // Without a usable backdrop there is nothing to hold the texts against, and the whole rule
        // is left out, the size test included.
        Backdrop backdrop(options_.contentDir, hw_->world.canvasSize(), hw_->log);
        if (!backdrop.ready()) return;
        std::vector<eng::Text*> all;
        eachObject([&](eng::Object& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<eng::Text*>(c.get()); t && t->enabled() && !t->text().empty()) all.push_back(t);
        });
        for (eng::Text* t : all) {
            eng::Object& o = t->object();
            // The contrast depends on what lies behind the text, so its view, close-up or window
            // is brought to the front for the measurement and put back at once, before the next
            // text is judged.
            auto restore = bringToFront(o);
            const float contrast = backdrop.contrastOf(hw_->world, *t);
            restore();
            // Judged at the smallest size any language writes it at.
            float px = static_cast<float>(t->fontSize());
            if (const auto* loc = o.get<game::TextLocalizer>()) {
                // A language counts only if it has both a size of its own and a text. With English
                // at 40, Japanese at 32 and Korean at 0, the text is judged at 32.
                if (loc->JapaneseFontSize && !loc->JapaneseText.empty()) px = std::min(px, static_cast<float>(loc->JapaneseFontSize));
                if (loc->koreanFontSize && !loc->koreanText.empty()) px = std::min(px, static_cast<float>(loc->koreanFontSize));
            }
            if (auto said = judgeText(px, contrast, t->color)) add("readable", where(*t, "text"), o.name(), "the text " + quoted(t->text()) + " " + *said);
        }
    }

    const CheckOptions& options_;
    std::string name_, label_;
    Assets& assets_;
    Font& font_;
    const game::HintTable* hints_;  // null when there is no hints file, or it does not read
    std::vector<Finding>& out_;
    // Built from options_, so it must stay declared below it: members are initialised in the order
    // of their declaration.
    FrameFitRule frames_{options_.contentDir};
    // The scene file with its templates expanded, as the game builds it.
    std::unique_ptr<eng::SceneFile> scene_;
    std::unique_ptr<eng::RecordingWorld> hw_;
    std::set<std::string> objectNames_, objectPaths_;
    std::map<std::string, std::set<std::string>> typesHere_;
    // Owns neither side: the objects belong to the world in hw_ and the JSON to scene_. Neither
    // may be replaced while this map is in use.
    std::map<const eng::Object*, const Json*> spec_;
    eng::Object* rooms_ = nullptr;
    eng::Object* items_ = nullptr;
};

}  // namespace

// The font the game draws with, when it is one with Japanese and Korean.
std::string findCjkFont() {
    // A font without Japanese and Korean counts as none. checkContent then gives one finding about
    // the font, where a font without those glyphs would bring a missing glyph for text after text.
    const eng::FontChoice f = eng::findFont();
    return f.cjk ? f.path : std::string();
}

std::vector<Finding> checkContent(const CheckOptions& options) {
    std::vector<Finding> out;
    std::vector<std::string> scenes = options.scenes;
    // No scenes named means all the .json files in the scenes folder. They are sorted because a
    // directory is listed in no fixed order, and the findings should come out the same way on each
    // run.
    if (scenes.empty()) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(options.contentDir + "/scenes", ec))
            if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
        std::sort(scenes.begin(), scenes.end());
        if (ec) out.push_back({"scene", options.contentDir + "/scenes", "", "cannot list the scenes (" + ec.message() + ")"});
    }
    const std::string fontFile = options.fontFile.empty() ? findCjkFont() : options.fontFile;
    // A font that does not open gives one finding, and the check goes on without the rules that
    // measure texts.
    Font font(fontFile);
    if (!font.open())
        out.push_back({"glyph", fontFile.empty() ? "fonts" : fontFile, "",
                       "no font with Japanese and Korean to check texts with (install fonts-noto-cjk)"});
    Assets assets(options.contentDir);
    // The hint window's table, read as the game reads it: a fault there leaves the player without hints.
    std::optional<game::HintTable> hints;
    // The table has to be read before the scenes are checked, since they measure its texts, but
    // its faults are held back here and added after those of the scenes.
    std::vector<Finding> hintsFindings;
    // A missing hints file is no finding; the scenes are then checked without a hint table.
    if (const std::string file = options.contentDir + "/hints.json"; fs::exists(file)) {
        try {
            hints = game::HintTable::read(file);
        } catch (const eng::LoadError& e) {
            // "hints.json:LINE:COLUMN: what" -- the place goes where a finding's place goes.
            const std::string said = e.what();
            // Splits the message at the first colon and space after the file name:
            // "c/hints.json:4:7: bad key" gives the place c/hints.json:4:7 and the message "bad
            // key". The colons before the line and column have no space after them, so they do not
            // match. A message that does not start with the file name is kept whole, with the file
            // as its place.
            const size_t cut = said.rfind(file, 0) == 0 ? said.find(": ", file.size()) : std::string::npos;
            hintsFindings.push_back({"hints", cut == std::string::npos ? file : said.substr(0, cut), "",
                                     cut == std::string::npos ? said : said.substr(cut + 2)});
        }
    }
    for (const std::string& name : scenes) SceneCheck(options, name, assets, font, hints ? &*hints : nullptr, out).run();
    out.insert(out.end(), hintsFindings.begin(), hintsFindings.end());
    // The scenes show the PNGs; their SVG sources are what is drawn and edited.
    for (const auto& [png, problem] : staleDrawings(options.contentDir))
        out.push_back({"drawing", options.contentDir + "/" + png, "", problem + " (run render-pictures " + options.contentDir + ")"});
    // Adds its findings to the same list, after those of the scenes, the hints and the drawings.
    checkPngRows(options.contentDir, out);
    return out;
}

}  // namespace tools
