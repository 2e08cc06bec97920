/*
 * Turns a link's setting name into an address, read from the platform's config at each call, and
 * hands it to the application to open.
 */
#include "game/screens/links.h"

#include "engine/core/component.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"

namespace game {

// Built on the first call and kept for the run, so the returned reference stays valid. A new Link
// constant must be added here by hand too, or the check at start misses it.
const std::vector<std::string>& linkSettings() {
    static const std::vector<std::string> names = {
        Link::PrivacyPolicyJa, Link::PrivacyPolicyEn, Link::HintForum,   Link::Twitter,          Link::Facebook,
        Link::StoreDeveloper,  Link::HintVideo,       Link::StoreReview, Link::StoreDeveloperId,
    };
    return names;
}

void openLink(eng::Component& from, const char* setting) { from.platform().application().openUrl(from.platform().config().get(setting)); }

void openPrivacyPolicy(eng::Component& from) {
    const bool japanese = from.platform().dev().language() == eng::Language::Japanese;
    openLink(from, japanese ? Link::PrivacyPolicyJa : Link::PrivacyPolicyEn);
}

}  // namespace game
