#pragma once
// content/COMPONENTS.md, written from the registry: every component type a scene may carry, each
// field with its kind, whether it is required and its one line, and every operation a button may
// call. Numbered families (STAGE001 ... STAGE120, Waku1 ... Waku10) are one line with their range.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace tools {

// One line of a listing: a name or a family's range ("STAGE001 … STAGE120"), and the names it stands for.
struct NameRun {
    std::string shown;
    std::vector<std::string> names;
};

// Names in the order a reader looks for them: a family of three or more names that differ only in
// one number, numbered without a gap, becomes one run shown as its first and last; every
// other name is a run of its own. Runs come sorted by their first name, families by number.
// `sameRow` says whether two names may share a run (fields with the same kind and line).
std::vector<NameRun> nameRuns(const std::vector<std::string>& names,
                              const std::function<bool(const std::string&, const std::string&)>& sameRow = {});

// The whole Markdown file.
std::string componentsMarkdown(const eng::Registry& registry);

// The first line where `committed` and `generated` differ, from 1, or 0 when they are the same.
int firstDifferingLine(const std::string& committed, const std::string& generated);

}  // namespace tools
