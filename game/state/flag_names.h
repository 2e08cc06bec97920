#pragma once
// The progress flags by name, for what names them to people: the hint table in the content and the
// debug overlay's flag grid. Each name is written once, in flags.h's list; this adds the item bar's
// families and looks them up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct FlagName {
    int index;
    std::string name;
};

// Every flag in use, in index order: the item bar's families as Held1 ... Held10,
// Selected1 ... Selected10, UsedUp1 ... UsedUp10, and the named ones of flags.h (Flag::kNamed).
const std::vector<FlagName>& flagNames();

// The index of a named flag, or nothing when no flag has that name.
std::optional<int> flagByName(std::string_view name);

// The name of a flag in use, or an empty string.
std::string nameOfFlag(int index);

}  // namespace game
