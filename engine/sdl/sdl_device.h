#pragma once
// The desktop device: the player's language from the locale (or as chosen on the command line),
// network reachability from the network interfaces (in the browser build, the browser's
// navigator.onLine), and the back key, which is Escape (and the browser's back button).

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/platform/device.h"

namespace eng {

class SdlDevice : public Device {
public:
    // `language` set: use it instead of the system's. `offline`: never reachable. `android`: play as
    // the Android build does.
    SdlDevice(std::optional<Language> language, bool offline, bool android);

    Language language() const override { return language_; }
    bool networkReachable() const override;
    bool isAndroid() const override { return android_; }
    bool backKeyDown() const override { return back_; }
    bool hasBackKey() const override { return true; }  // Escape

    // The back key went down; it reads as down until the end of the next frame.
    void pressBack() { back_ = true; }
    void endFrame() { back_ = false; }
    void setOffline(bool offline) { offline_ = offline; }

    // "ja" / "ja_JP" -> Japanese, "ko..." -> Korean, anything else -> Other.
    static Language languageOf(const char* locale);
    // The language the environment asks for, in the POSIX order: the first of LC_ALL, LC_MESSAGES
    // and LANG that is set and not empty ("C" and "POSIX" are English); none when none is.
    static std::optional<Language> environmentLanguage(const std::function<const char*(const char*)>& getenv);
    // The environment's language, else that of SDL's preferred locales.
    static Language systemLanguage();
    // An interface that is up, is not the loopback and has an address; in a browser, that it is online.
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
