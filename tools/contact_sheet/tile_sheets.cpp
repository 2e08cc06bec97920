// contact-sheet: tiles pictures (screenshots, or any PNG or SVG) into labelled sheets, so every
// screen, view and close-up of the game can be looked over at a glance.
//
//   contact-sheet --list FILE --out PREFIX [--title TEXT] [--per-sheet N] [--columns N] [--cell-width PX]
//
// FILE holds one picture a line: its path, a tab, and its label. The sheets are PREFIX_01.png,
// PREFIX_02.png, ...; a picture that cannot be read is a magenta cell naming the file, and the
// tool exits 1 after writing the sheets (so a run that lost a screenshot is noticed).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/png_writer.h"
#include "engine/sdl/sdl_canvas.h"
#include "tools/common/command_line.h"

namespace {

struct Entry {
    std::string file;
    std::string label;
};

struct Layout {
    int perSheet = 12;
    int columns = 4;
    int cellWidth = 360;  // a third of the canvas: large enough to read a view's title
};

constexpr int kGap = 16;
constexpr int kLabelHeight = 40;
constexpr int kLabelPx = 24;
constexpr int kTitleHeight = 56;
constexpr int kTitlePx = 30;
constexpr SDL_Color kSheetColour{40, 40, 44, 255};
constexpr SDL_Color kLabelColour{236, 232, 222, 255};
constexpr SDL_Color kMissingColour{255, 0, 255, 255};

constexpr const char* kUsage =
    "usage: contact-sheet --list FILE --out PREFIX [--title TEXT] [--per-sheet N] [--columns N] [--cell-width PX]\n";
constexpr int kMostPerSheet = 256;
constexpr int kMostColumns = 16;
constexpr int kLeastCellWidth = 16;
constexpr int kMostCellWidth = 1080;  // the canvas's width: a cell shows a screen at most at its own size

bool readList(const std::string& path, std::vector<Entry>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        out.push_back(tab == std::string::npos ? Entry{line, line} : Entry{line.substr(0, tab), line.substr(tab + 1)});
    }
    return true;
}

SDL_Surface* asArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Shrinks by averaging each destination pixel's whole source area, so thin lines and small text
// stay readable instead of dropping out as they would in a nearest-pixel scale.
SDL_Surface* shrink(SDL_Surface* src, int w, int h) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto* sp = static_cast<const Uint8*>(src->pixels);
    auto* dp = static_cast<Uint8*>(dst->pixels);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * src->h / h, y1 = std::max(y0 + 1, (y + 1) * src->h / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * src->w / w, x1 = std::max(x0 + 1, (x + 1) * src->w / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const Uint8* row = sp + sy * src->pitch + x0 * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int k = 0; k < 4; ++k) sum[k] += row[k];
            }
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            Uint8* out = dp + y * dst->pitch + x * 4;
            for (int k = 0; k < 4; ++k) out[k] = Uint8(sum[k] / n);
        }
    }
    return dst;
}

void drawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, int maxWidth) {
    if (!font || text.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), kLabelColour);
    if (!t) return;
    SDL_Rect src{0, 0, std::min(t->w, maxWidth), t->h};
    SDL_Rect at{x, y, src.w, src.h};
    SDL_BlitSurface(t, &src, sheet, &at);
    SDL_FreeSurface(t);
}

// One cell: the picture scaled to the cell's width at its own shape, its label under it.
bool drawCell(SDL_Surface* sheet, TTF_Font* labelFont, const Entry& e, const SDL_Rect& cell) {
    SDL_Surface* pic = asArgb(IMG_Load(e.file.c_str()));
    bool ok = pic != nullptr;
    const int picHeight = cell.h - kLabelHeight;
    if (ok) {
        const double scale = std::min(double(cell.w) / pic->w, double(picHeight) / pic->h);
        const int w = std::max(1, int(pic->w * scale)), h = std::max(1, int(pic->h * scale));
        SDL_Surface* small = shrink(pic, w, h);
        SDL_Rect at{cell.x + (cell.w - w) / 2, cell.y + (picHeight - h) / 2, w, h};
        SDL_BlitSurface(small, nullptr, sheet, &at);
        SDL_FreeSurface(small);
        SDL_FreeSurface(pic);
    } else {
        SDL_Rect box{cell.x, cell.y, cell.w, picHeight};
        SDL_FillRect(sheet, &box, SDL_MapRGBA(sheet->format, kMissingColour.r, kMissingColour.g, kMissingColour.b, 255));
        std::fprintf(stderr, "contact-sheet: %s: %s\n", e.file.c_str(), IMG_GetError());
    }
    drawText(sheet, labelFont, ok ? e.label : e.label + " (missing)", cell.x, cell.y + picHeight + 6, cell.w);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listFile, prefix, title;
    Layout layout;
    using tools::CommandOption;
    const tools::CommandLine line("contact-sheet", kUsage,
                                  {
                                      CommandOption::text("--list", listFile),
                                      CommandOption::text("--out", prefix),
                                      CommandOption::text("--title", title),
                                      CommandOption::number("--per-sheet", layout.perSheet, 1, kMostPerSheet),
                                      CommandOption::number("--columns", layout.columns, 1, kMostColumns),
                                      CommandOption::number("--cell-width", layout.cellWidth, kLeastCellWidth, kMostCellWidth),
                                  });
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    if (listFile.empty() || prefix.empty()) return line.refuse("--list and --out are needed");
    std::vector<Entry> entries;
    if (!readList(listFile, entries)) return std::fprintf(stderr, "contact-sheet: %s: cannot be read\n", listFile.c_str()), 2;
    if (entries.empty()) return std::fprintf(stderr, "contact-sheet: %s: lists no pictures\n", listFile.c_str()), 2;

    if (SDL_Init(0) != 0 || TTF_Init() != 0) return std::fprintf(stderr, "contact-sheet: SDL: %s\n", SDL_GetError()), 2;
    IMG_Init(IMG_INIT_PNG);
    const eng::FontChoice font = eng::findFont();
    TTF_Font* labelFont = font.path.empty() ? nullptr : TTF_OpenFont(font.path.c_str(), kLabelPx);
    TTF_Font* titleFont = font.path.empty() ? nullptr : TTF_OpenFont(font.path.c_str(), kTitlePx);
    if (!labelFont) std::fprintf(stderr, "contact-sheet: no font found; the sheets carry no labels\n");

    // Cells take the canvas's shape (1080 x 1920); wider pictures are fitted inside.
    const int cellW = layout.cellWidth, cellH = cellW * 16 / 9 + kLabelHeight;
    const int sheets = int((entries.size() + size_t(layout.perSheet) - 1) / size_t(layout.perSheet));
    bool allRead = true;
    for (int s = 0; s < sheets; ++s) {
        const int first = s * layout.perSheet;
        const int count = std::min(layout.perSheet, int(entries.size()) - first);
        // Every sheet as wide as a full row, so the last one's heading fits too.
        const int cols = layout.columns, rows = (count + cols - 1) / cols;
        const int top = kGap + (title.empty() ? 0 : kTitleHeight);
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + cols * (cellW + kGap), top + rows * (cellH + kGap), 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, kSheetColour.r, kSheetColour.g, kSheetColour.b, 255));
        if (!title.empty()) {
            const std::string heading = title + "  (" + std::to_string(s + 1) + "/" + std::to_string(sheets) + ")";
            drawText(sheet, titleFont, heading, kGap, kGap, sheet->w - 2 * kGap);
        }
        for (int k = 0; k < count; ++k) {
            const SDL_Rect cell{kGap + (k % cols) * (cellW + kGap), top + (k / cols) * (cellH + kGap), cellW, cellH};
            allRead = drawCell(sheet, labelFont, entries[size_t(first + k)], cell) && allRead;
        }
        char name[16];
        std::snprintf(name, sizeof name, "_%02d.png", s + 1);
        const std::string out = prefix + name;
        if (std::string error; !eng::writePngFile(sheet, eng::kScreenshot, out, error)) {
            std::fprintf(stderr, "contact-sheet: %s: %s\n", out.c_str(), error.c_str());
            return 2;
        }
        std::printf("%s\n", out.c_str());
        SDL_FreeSurface(sheet);
    }
    if (labelFont) TTF_CloseFont(labelFont);
    if (titleFont) TTF_CloseFont(titleFont);
    TTF_Quit();
    SDL_Quit();
    return allRead ? 0 : 1;
}
