/*
 * Reads the list of intended findings and tracks which entries were met. load() wraps read() for a
 * tool's main and prints its errors; after that reason() looks a subject up and marks it used, and
 * unused() gives the rest, so it must be called after all lookups.
 */
#include "tools/common/intended.h"

#include <cstdio>
#include <fstream>

namespace tools {

namespace {
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

IntendedList IntendedList::read(const std::string& file, std::vector<std::string>& errors) {
    IntendedList list;
    std::ifstream in(file);
    if (!in) {
        errors.push_back(file + ": cannot read the list of intended findings");
        return list;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // A '#' cuts the line anywhere, even within a reason.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        // Only a colon followed by a blank splits the line, so other colons stay in the subject.
        // "WORDS:" with nothing after it has no such split and ends as an entry without a reason.
        const auto colon = line.find(": ");
        const std::string subject = trim(colon == std::string::npos ? line : line.substr(0, colon));
        const std::string reason = colon == std::string::npos ? "" : trim(line.substr(colon + 2));
        if (reason.empty()) {
            errors.push_back(file + ":" + std::to_string(n) + ": '" + subject + "' needs a reason (\"" + subject + ": why\")");
            // Reading goes on, so one run reports every bad line.
            continue;
        }
        // A subject listed twice keeps its last reason.
        list.reasons_[subject] = reason;
        list.used_[subject] = false;
    }
    return list;
}

const std::string* IntendedList::reason(const std::string& subject) const {
    auto it = reasons_.find(subject);
    if (it == reasons_.end()) return nullptr;
    // used_ is mutable so that this const lookup can record the match.
    used_[subject] = true;
    return &it->second;
}

std::vector<std::string> IntendedList::unused() const {
    std::vector<std::string> out;
    for (auto& [s, u] : used_)
        if (!u) out.push_back(s);
    return out;
}

bool IntendedList::load(const std::string& file, IntendedList& out) {
    if (file.empty()) return true;
    std::vector<std::string> errors;
    // `out` is replaced even when there are errors, then holding just the good entries.
    out = read(file, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty();
}

}  // namespace tools
