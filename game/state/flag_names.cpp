/*
 * Builds one table of flag names on first use and answers lookups in both directions by walking
 * it.
 */
#include "game/state/flag_names.h"

#include <algorithm>

#include "game/state/flags.h"

namespace game {

namespace {

// Each item slot gives three entries, so slot 3 adds Held3, Selected3 and UsedUp3. The families
// and the named flags are gathered separately, and the sort puts them in the index order that
// flagNames promises.
std::vector<FlagName> makeNames() {
    std::vector<FlagName> names;
    for (int k = 1; k <= kItemSlots; ++k) {
        names.push_back({Flag::held(k), "Held" + std::to_string(k)});
        names.push_back({Flag::selected(k), "Selected" + std::to_string(k)});
        names.push_back({Flag::usedUp(k), "UsedUp" + std::to_string(k)});
    }
    for (const NamedFlag& n : Flag::kNamed) names.push_back({n.index, n.name});
    std::sort(names.begin(), names.end(), [](const FlagName& a, const FlagName& b) { return a.index < b.index; });
    return names;
}

}  // namespace

const std::vector<FlagName>& flagNames() {
    static const std::vector<FlagName> names = makeNames();
    return names;
}

// The match is exact, case included: "Held3" is found, "held3" is not.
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
