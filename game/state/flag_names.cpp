#include "game/state/flag_names.h"

#include <algorithm>

#include "game/state/flags.h"

namespace game {

namespace {

constexpr int kItemSlots = 10;

struct Named {
    int index;
    const char* name;
};

constexpr Named kNamed[] = {
    {Flag::NoNetwork, "NoNetwork"},
    {Flag::Item1Taken, "Item1Taken"},
    {Flag::Item2Taken, "Item2Taken"},
    {Flag::Item3HalfFromItem8, "Item3HalfFromItem8"},
    {Flag::Item3HalfTaken, "Item3HalfTaken"},
    {Flag::Item4Taken, "Item4Taken"},
    {Flag::Item5Taken, "Item5Taken"},
    {Flag::Item6Taken, "Item6Taken"},
    {Flag::Item7Taken, "Item7Taken"},
    {Flag::Item8Taken, "Item8Taken"},
    {Flag::Item3InItem7, "Item3InItem7"},
    {Flag::Item7Used, "Item7Used"},
    {Flag::Item4Used, "Item4Used"},
    {Flag::Item6Used, "Item6Used"},
    {Flag::View46Seen, "View46Seen"},
    {Flag::Item5Used, "Item5Used"},
    {Flag::Item2Used, "Item2Used"},
    {Flag::BoxOpens, "BoxOpens"},
    {Flag::StoryClosed, "StoryClosed"},
    {Flag::HowToPlayClosed, "HowToPlayClosed"},
    {Flag::MusicSilenced, "MusicSilenced"},
    {Flag::VideoAdStarted, "VideoAdStarted"},
};

std::vector<FlagName> makeNames() {
    std::vector<FlagName> names;
    for (int k = 1; k <= kItemSlots; ++k) {
        names.push_back({Flag::held(k), "Held" + std::to_string(k)});
        names.push_back({Flag::selected(k), "Selected" + std::to_string(k)});
        names.push_back({Flag::usedUp(k), "UsedUp" + std::to_string(k)});
    }
    for (const Named& n : kNamed) names.push_back({n.index, n.name});
    std::sort(names.begin(), names.end(), [](const FlagName& a, const FlagName& b) { return a.index < b.index; });
    return names;
}

}  // namespace

const std::vector<FlagName>& flagNames() {
    static const std::vector<FlagName> names = makeNames();
    return names;
}

std::optional<int> flagByName(std::string_view name) {
    for (const FlagName& f : flagNames())
        if (f.name == name) return f.index;
    return std::nullopt;
}

std::string nameOfFlag(int index) {
    for (const FlagName& f : flagNames())
        if (f.index == index) return f.name;
    return {};
}

}  // namespace game
