/*
 * Joins the link settings and the ad settings into one list of names, links first.
 */
#include "game/game_settings.h"

#include "game/ads/ad_settings.h"
#include "game/screens/links.h"

namespace game {

std::vector<std::string> requiredSettings() {
    std::vector<std::string> names = linkSettings();
    names.insert(names.end(), AdSetting::all().begin(), AdSetting::all().end());
    return names;
}

}  // namespace game
