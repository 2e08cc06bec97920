#pragma once
// Sound as the author tools handle it: channels of samples in [-1, 1] at one rate, read from and
// written to WAVE files (16-bit PCM or 32-bit float in; 16-bit PCM out).

#include <string>
#include <vector>

namespace sound {

struct Audio {
    int rate = 44100;
    std::vector<std::vector<double>> channels;  // all the same length

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    static Audio mono(int rate, size_t frames) { return {rate, {std::vector<double>(frames, 0.0)}}; }
};

// Reads a WAVE file. On failure returns false and sets `error` to one line naming the file.
bool readWav(const std::string& path, Audio& out, std::string& error);

// Writes 16-bit PCM, clamping to the format's range. On failure returns false and sets `error`.
bool writeWav(const std::string& path, const Audio& audio, std::string& error);

double peak(const Audio& audio);
void applyGain(Audio& audio, double gain);
double dbToGain(double db);

}  // namespace sound
