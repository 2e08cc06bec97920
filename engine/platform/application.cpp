/*
 * Tests an address's scheme and characters before handing it to the backend's launch; a refused
 * address writes one error line and goes no further.
 */
#include "engine/platform/application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace eng {

bool isWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
    const bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    if (!http && !https) return false;
    // Control characters and spaces have no place in a link the game ships.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

void Application::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.error("refused to open '" + url + "': only http and https addresses are opened");
        return;
    }
    launch(url);
}

}  // namespace eng
