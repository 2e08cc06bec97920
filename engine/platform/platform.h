/*
 * Gathers pointers to the services in one table, each with an accessor that returns a reference or
 * throws. A backend fills in what it has and leaves the rest null, so an absent service shows up
 * as an eng::Error where it is asked for. The table does not own the services: they must live as
 * long as it is used.
 */
#pragma once
// The services a backend hands to the world. Components reach them through Component::platform().

#include "engine/core/error.h"

namespace eng {

class Preferences;
class Device;
class Application;
class AudioOut;
class Ads;
class VideoAds;
class FallbackVideoAds;
class Settings;
class Countries;

// HeadlessWorld fills this with a braced list, which goes by position: reordering the fields
// breaks it, and fields left off the end stay null.
struct Platform {
    Preferences* prefs = nullptr;
    Device* device = nullptr;
    Application* app = nullptr;
    AudioOut* audio = nullptr;
    Ads* ads = nullptr;
    const Settings* settings = nullptr;
    const Countries* countries = nullptr;
    VideoAds* videoAds = nullptr;
    FallbackVideoAds* fallbackVideoAds = nullptr;

    Preferences& preferences() const { return need(prefs, "preferences store"); }
    Device& dev() const { return need(device, "device"); }
    Application& application() const { return need(app, "application"); }
    AudioOut& audioOut() const { return need(audio, "audio output"); }
    Ads& adNetwork() const { return need(ads, "ad network"); }
    const Settings& config() const { return need(settings, "settings"); }
    const Countries& countryTable() const { return need(countries, "country table"); }
    VideoAds& videoNetwork() const { return need(videoAds, "video-ad network"); }
    FallbackVideoAds& fallbackVideoNetwork() const { return need(fallbackVideoAds, "fallback video-ad network"); }

private:
    template <class T>
    static T& need(T* p, const char* what) {  // T may be const
        // For a null ads pointer the message reads "no ad network on this platform".
        if (!p) throw Error(std::string("no ") + what + " on this platform");
        return *p;
    }
};

}  // namespace eng
