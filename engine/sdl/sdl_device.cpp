#include "engine/sdl/sdl_device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>

namespace eng {
namespace {

// How long a look at the interfaces stays good: the game may ask every frame.
constexpr std::uint64_t kRecheckMs = 2000;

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

Language SdlDevice::systemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return Language::Other;
    const Language l = locales[0].language ? languageOf(locales[0].language) : Language::Other;
    SDL_free(locales);
    return l;
}

bool SdlDevice::anyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK) &&
             (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up;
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
