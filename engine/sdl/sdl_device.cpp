#include "engine/sdl/sdl_device.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <cctype>
#include <cstdlib>

namespace eng {
namespace {

// How long a look at the interfaces stays good: the game may ask every frame.
constexpr std::uint64_t kRecheckMs = 2000;

// The locale variables that name the language of messages, the first that is set winning.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

SdlDevice::SdlDevice(std::optional<Language> language, bool offline, bool android)
    : language_(language ? *language : systemLanguage()), offline_(offline), android_(android) {}

Language SdlDevice::languageOf(const char* locale) {
    if (!locale) return Language::Other;
    auto is = [&](char a, char b) {
        return std::tolower(static_cast<unsigned char>(locale[0])) == a && std::tolower(static_cast<unsigned char>(locale[1])) == b &&
               !std::isalpha(static_cast<unsigned char>(locale[2]));
    };
    if (locale[0] == '\0' || locale[1] == '\0') return Language::Other;
    if (is('j', 'a')) return Language::Japanese;
    if (is('k', 'o')) return Language::Korean;
    return Language::Other;
}

std::optional<Language> SdlDevice::environmentLanguage(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : kLocaleVariables)
        if (const char* value = getenv(name); value && *value) return languageOf(value);
    return std::nullopt;
}

Language SdlDevice::systemLanguage() {
    if (const std::optional<Language> l = environmentLanguage([](const char* name) { return std::getenv(name); })) return *l;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return Language::Other;
    const Language l = locales[0].language ? languageOf(locales[0].language) : Language::Other;
    SDL_free(locales);
    return l;
}

bool SdlDevice::anyInterfaceUp() {
#ifdef __EMSCRIPTEN__
    // A page has no interfaces to look at: the browser's own word. Only a browser that says it is
    // offline is (where there is no navigator to ask, as under node, the network is taken as there).
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK) &&
             (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up;
#endif
}

bool SdlDevice::networkReachable() const {
    if (offline_) return false;
    const std::uint64_t now = SDL_GetTicks64();
    if (checkedAt_ == 0 || now - checkedAt_ >= kRecheckMs) {
        reachable_ = anyInterfaceUp();
        checkedAt_ = now == 0 ? 1 : now;
    }
    return reachable_;
}

}  // namespace eng
