#pragma once
// The sound output that AudioSource components play through. Each AudioSource owns one source id.
// One-shot plays overlap on a source; a started clip (music, ambience) plays until stopped.

#include <string>

namespace eng {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual int createSource() = 0;
    virtual void destroySource(int source) = 0;
    virtual void playOnce(int source, const std::string& clip, float volume) = 0;
    virtual void start(int source, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int source) = 0;
    virtual void setVolume(int source, float volume) = 0;
};

}  // namespace eng
