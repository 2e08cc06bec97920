// make_sounds: writes the sixteen effects and the water ambience, synthesised here.
//
//   make_sounds EFFECTS_DIR WATER_WAV
//
//   EFFECTS_DIR/se00.wav ... se15.wav   16-bit mono, 44.1 kHz, levelled to one momentary loudness
//   WATER_WAV                          the seamless rain-and-waterfall loop, 16-bit mono, before
//                                      it is encoded to content/sounds/water.ogg (make_all.sh)
//
// Fixed formulas and fixed seeds: running it again gives the same files byte for byte.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sound/audio.h"
#include "tools/sound/effects.h"
#include "tools/sound/water.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sounds EFFECTS_DIR WATER_WAV\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: %s: cannot make the folder (%s)\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    std::string error;
    for (const sound::EffectSound& fx : sound::makeEffects()) {
        char name[16];
        std::snprintf(name, sizeof name, "se%02d.wav", fx.number);
        const std::string path = (dir / name).string();
        if (!sound::writeWav(path, fx.audio, error)) {
            std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
            ok = false;
            continue;
        }
        std::printf("%s  %.2f s  peak %.2f  %s\n", path.c_str(), fx.audio.seconds(), sound::peak(fx.audio), fx.what);
        if (sound::peak(fx.audio) > 1.0) std::fprintf(stderr, "make_sounds: %s: clips at this loudness\n", path.c_str()), ok = false;
    }
    const sound::Audio water = sound::makeWater();
    if (!sound::writeWav(argv[2], water, error)) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s  %.2f s  peak %.2f  rain and the waterfall\n", argv[2], water.seconds(), sound::peak(water));
    return ok ? 0 : 1;
}
