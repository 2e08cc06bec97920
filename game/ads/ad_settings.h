#pragma once
// The ad placements' settings that are not set on a component in a scene: the interstitials' unit
// ids, and the video network's media and zone ids. Their values are in the content's settings file.

#include <string>
#include <vector>

namespace game::AdSetting {

inline constexpr const char* ResumeInterstitialUnit = "ResumeInterstitialUnitId";  // AdBackground
inline constexpr const char* EndingInterstitialUnit = "EndingInterstitialUnitId";  // AdEnding
inline constexpr const char* VideoMedia = "VideoMediaId";                          // AdMovie
inline constexpr const char* VideoZone = "VideoZoneId";                            // AdMovie

inline const std::vector<std::string>& all() {
    static const std::vector<std::string> names = {ResumeInterstitialUnit, EndingInterstitialUnit, VideoMedia, VideoZone};
    return names;
}

}  // namespace game::AdSetting
