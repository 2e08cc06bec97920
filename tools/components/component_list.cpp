#include "tools/components/component_list.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace tools {

namespace {

// Families shorter than this are listed name by name: two numbered names read better whole.
constexpr size_t kShortestFamily = 3;

// A name with one of its numbers taken out: the family it belongs to (everything else of the
// name) and its place in it.
struct Numbered {
    std::string family;
    long number = 0;
    bool padded = false;  // written with leading zeros (STAGE001): only names of one width run on
    size_t width = 0;
};

// The numbers of `name` as runs of digits: [start, end) of each.
std::vector<std::pair<size_t, size_t>> digitRuns(const std::string& name) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < name.size();) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        runs.push_back({i, end});
        i = end;
    }
    return runs;
}

// `name` with its `fromEnd`-th number (0: the last) taken out, or none when it has fewer numbers.
std::optional<Numbered> numbered(const std::string& name, size_t fromEnd) {
    const auto runs = digitRuns(name);
    if (fromEnd >= runs.size()) return std::nullopt;
    const auto [start, end] = runs[runs.size() - 1 - fromEnd];
    const std::string digits = name.substr(start, end - start);
    if (digits.size() > 9) return std::nullopt;  // not a count a family is numbered by
    return Numbered{name.substr(0, start) + "#" + name.substr(end), std::stol(digits), digits.size() > 1 && digits[0] == '0', digits.size()};
}

bool runsOn(const Numbered& before, const Numbered& next) {
    return next.number == before.number + 1 && (before.width == next.width || (!before.padded && !next.padded));
}

}  // namespace

std::vector<NameRun> nameRuns(const std::vector<std::string>& names, const std::function<bool(const std::string&, const std::string&)>& sameRow) {
    std::vector<NameRun> runs;
    std::set<std::string> left(names.begin(), names.end());
    // The last number of a name is tried first (ITEM1_1 ... ITEM1_3), then the ones before it
    // (Item1get1no04 ... Item8get1no04), on the names no family has taken yet.
    size_t most = 0;
    for (const std::string& name : names) most = std::max(most, digitRuns(name).size());
    for (size_t fromEnd = 0; fromEnd < most; ++fromEnd) {
        std::map<std::string, std::vector<std::pair<Numbered, std::string>>> families;
        for (const std::string& name : left)
            if (auto n = numbered(name, fromEnd)) families[n->family].push_back({*n, name});
        for (auto& [key, members] : families) {
            std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first.number < b.first.number; });
            // Consecutive numbers that may share a row make one run; a gap or a different row ends it.
            size_t from = 0;
            while (from < members.size()) {
                size_t to = from + 1;
                while (to < members.size() && runsOn(members[to - 1].first, members[to].first) &&
                       (!sameRow || sameRow(members[from].second, members[to].second)))
                    ++to;
                if (to - from >= kShortestFamily) {
                    NameRun run{members[from].second + " … " + members[to - 1].second, {}};
                    for (size_t i = from; i < to; ++i) {
                        run.names.push_back(members[i].second);
                        left.erase(members[i].second);
                    }
                    runs.push_back(std::move(run));
                }
                from = to;
            }
        }
    }
    for (const std::string& name : left) runs.push_back({name, {name}});
    std::sort(runs.begin(), runs.end(), [](const NameRun& a, const NameRun& b) { return a.names.front() < b.names.front(); });
    return runs;
}

namespace {

std::string kindOf(const eng::Registry& registry, const eng::FieldDoc& doc) {
    if (!doc.component) return doc.kind;
    const eng::TypeInfo* type = registry.find(*doc.component);
    return doc.kind + " " + (type ? type->name : "a component");
}

// A table cell: a bar would end the cell.
std::string cell(std::string text) {
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
    return text;
}

void writeType(std::ostringstream& out, const eng::Registry& registry, const eng::TypeInfo& type) {
    out << "\n## " << type.name << "\n\n";
    std::vector<std::string> fieldNames;
    for (const auto& [name, _] : type.fields) fieldNames.push_back(name);
    if (fieldNames.empty()) {
        out << "No fields.\n";
    } else {
        const auto row = [&](const std::string& name) {
            const eng::FieldDoc& d = type.docs.at(name);
            return std::make_tuple(kindOf(registry, d), type.required.count(name) > 0, d.text);
        };
        out << "| Field | Kind | Required | Meaning |\n|---|---|---|---|\n";
        for (const NameRun& run : nameRuns(fieldNames, [&](const std::string& a, const std::string& b) { return row(a) == row(b); })) {
            const auto [kind, required, text] = row(run.names.front());
            out << "| `" << cell(run.shown) << "` | " << cell(kind) << " | " << (required ? "yes" : "") << " | " << cell(text) << " |\n";
        }
    }
    std::vector<std::string> opNames;
    for (const auto& [name, _] : type.ops) opNames.push_back(name);
    if (opNames.empty()) return;
    out << "\nOperations:";
    const char* separator = " ";
    for (const NameRun& run : nameRuns(opNames)) {
        out << separator << '`' << run.shown << '`';
        if (type.ops.at(run.names.front()).callWithValue) out << " (takes the control's value)";
        separator = ", ";
    }
    out << ".\n";
}

}  // namespace

std::string componentsMarkdown(const eng::Registry& registry) {
    std::ostringstream out;
    out << "# Components\n\n"
           "Every component type a scene may carry, generated from the game's registry by\n"
           "`build/tools/list-components > content/COMPONENTS.md` (a test fails when this file is behind).\n"
           "A field's kind is what the scene writes: a number or text, a colour \"#rrggbb\", an object by\n"
           "its name or path, an \"object with T\" that must carry a T component, or an operation a control\n"
           "calls, written \"Type.Operation\" or { \"call\": \"Type.Operation\", \"object\": name, \"value\": number }.\n"
           "Required fields must be set by every scene that carries the component.\n";
    for (const std::string& name : registry.names()) writeType(out, registry, *registry.find(name));
    return out.str();
}

int firstDifferingLine(const std::string& committed, const std::string& generated) {
    std::istringstream a(committed), b(generated);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return 0;
        if (moreA != moreB || la != lb) return line;
    }
}

}  // namespace tools
