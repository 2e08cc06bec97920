#include "engine/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <new>

#if KH_PNG_WITH_LIBPNG
#include <png.h>
#endif

#include "engine/core/regular_file.h"

namespace eng {
namespace {

#if KH_PNG_WITH_LIBPNG

// What libpng's callbacks write to: the PNG so far, and the error it raised (copied: its own
// text may go with the write struct).
struct PngSink {
    std::string* png;
    char error[160];
};

[[noreturn]] void raised(png_structp w, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(w));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    png_longjmp(w, 1);
}

void warned(png_structp, png_const_charp) {}

void wrote(png_structp w, png_bytep data, size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(w));
    bool full = false;
    try {
        sink->png->append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // Outside the handler: the jump must not leave a caught exception behind.
    if (full) png_error(w, "out of memory");
}

void flushed(png_structp) {}

// libpng reports an error by a long jump back to the setjmp: nothing between has a destructor.
bool writeRgbaRows(const SDL_Surface* rgba, int zlibLevel, PngSink& sink) {
    png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, raised, warned);
    png_infop info = w ? png_create_info_struct(w) : nullptr;
    if (!info) {
        png_destroy_write_struct(&w, nullptr);
        std::snprintf(sink.error, sizeof sink.error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(w))) {
        png_destroy_write_struct(&w, &info);
        return false;
    }
    png_set_write_fn(w, &sink, wrote, flushed);
    png_set_filter(w, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(w, zlibLevel);
    png_set_IHDR(w, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w, info);
    const auto* rows = static_cast<const png_byte*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) png_write_row(w, rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch));
    png_write_end(w, nullptr);
    png_destroy_write_struct(&w, &info);
    return true;
}

#else

// Without libpng (the browser build), SDL_image's own saver: miniz writes every row unfiltered,
// at its one level. It appends to a string through this stream.
SDL_RWops* appendingTo(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    static constexpr auto of = [](SDL_RWops* r) -> std::string& { return *static_cast<std::string*>(r->hidden.unknown.data1); };
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(of(r).size()); };
    // Only where it stands (the end) can be asked: nothing is written over.
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(of(r).size());
        return SDL_SetError("a PNG in memory is only appended to");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        of(r).append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

#endif

}  // namespace

bool encodePng(SDL_Surface* surface, PngWriting how, std::string& png, std::string& error) {
    if (!surface) {
        error = "no picture to write";
        return false;
    }
#if KH_PNG_WITH_LIBPNG
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert the picture to RGBA: ") + SDL_GetError();
        return false;
    }
    const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    PngSink sink{&png, {}};
    const bool ok = writeRgbaRows(rgba, how.zlibLevel, sink);
    if (locked) SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (!ok) error = std::string("libpng: ") + (sink.error[0] ? sink.error : "cannot write the PNG");
    return ok;
#else
    (void)how;
    if (IMG_SavePNG_RW(surface, appendingTo(png), /*freedst=*/1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
#endif
}

bool writePngFile(SDL_Surface* surface, PngWriting how, const std::string& file, std::string& error) {
    std::string png, why;
    if (!encodePng(surface, how, png, why)) {
        error = "cannot make the PNG (" + why + ")";
        return false;
    }
    if (!writeRegularFile(file, png, why)) {
        error = "cannot write it (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace eng
