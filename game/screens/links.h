#pragma once
// The outside pages the game links to, by setting name; their addresses are in the content's
// settings file (game_settings.h).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Component;
}

namespace game {

namespace Link {
inline constexpr const char* PrivacyPolicyJa = "PrivacyPolicyUrlJa";
inline constexpr const char* PrivacyPolicyEn = "PrivacyPolicyUrlEn";
inline constexpr const char* HintForum = "HintForumUrl";
inline constexpr const char* Twitter = "TwitterPageUrl";
inline constexpr const char* Facebook = "FacebookPageUrl";
inline constexpr const char* StoreDeveloper = "StoreDeveloperPageUrl";
inline constexpr const char* HintVideo = "HintVideoUrl";
inline constexpr const char* StoreReview = "StoreReviewPageUrl";
inline constexpr const char* StoreDeveloperId = "StoreDeveloperIdPageUrl";
}  // namespace Link

// Every link setting, for the check at start.
const std::vector<std::string>& linkSettings();

// Opens the page of `setting` in the system browser.
void openLink(eng::Component& from, const char* setting);
// Opens the privacy policy in the player's language: Japanese, or English for everyone else.
void openPrivacyPolicy(eng::Component& from);

// A button operation that opens one page.
struct LinkOperation {
    const char* operation;
    const char* setting;
};

template <class T>
void registerLinks(eng::TypeBuilder<T>& type, std::initializer_list<LinkOperation> links) {
    for (const LinkOperation& link : links) {
        const char* setting = link.setting;
        type.op(link.operation, std::function<void(T&)>([setting](T& c) { openLink(c, setting); }));
    }
}

}  // namespace game
