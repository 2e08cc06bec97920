#pragma once
// The desktop device: the player's language from the system's preferred locales (or as chosen on
// the command line), network reachability from the network interfaces, and the Android back key
// emulated by Escape.

#include <cstdint>
#include <optional>

#include "engine/platform/device.h"

namespace eng {

class SdlDevice : public Device {
public:
    // `language` set: use it instead of the system's. `offline`: never reachable. `android`: play as
    // the Android build does (the back key exists).
    SdlDevice(std::optional<Language> language, bool offline, bool android);

    Language language() const override { return language_; }
    bool networkReachable() const override;
    bool isAndroid() const override { return android_; }
    bool backKeyDown() const override { return back_; }

    // The back key went down; it reads as down until the end of the next frame.
    void pressBack() { back_ = true; }
    void endFrame() { back_ = false; }
    void setOffline(bool offline) { offline_ = offline; }

    // "ja" / "ja_JP" -> Japanese, "ko..." -> Korean, anything else -> Other.
    static Language languageOf(const char* locale);
    static Language systemLanguage();
    // An interface that is up, is not the loopback and has an address.
    static bool anyInterfaceUp();

private:
    Language language_;
    bool offline_;
    bool android_;
    bool back_ = false;
    mutable bool reachable_ = false;
    mutable std::uint64_t checkedAt_ = 0;
};

}  // namespace eng
