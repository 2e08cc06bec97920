#pragma once
// The list of what the level means to be so: findings of the content check and of the solver that
// are not mistakes, each with its reason. One entry a line, "WORDS: reason"; '#' starts a comment.
//   check KIND FILE OBJECT: reason      a content-check finding (FILE relative to the content folder)
//   unreached view N: reason            a view no state of the level reaches
//   unreached operation Type.Op: reason an operation bound in the scene that no tap ever runs
//   dead end WHAT: reason               states from which the ending is lost (WHAT as the solver names it)
//   skippable lock N / item N: reason   a lock or pickup the ending can be reached without
// An entry without a reason is an error, so that nothing is waved through without one.

#include <map>
#include <string>
#include <vector>

namespace tools {

class IntendedList {
public:
    // Reads the file; a line without ": reason" is reported in `errors`.
    static IntendedList read(const std::string& file, std::vector<std::string>& errors);
    // For a tool's command line: reads `file` (none when empty) into `out`; on errors prints them,
    // one a line, and returns false.
    static bool load(const std::string& file, IntendedList& out);

    // The reason, or null when the subject is not listed.
    const std::string* reason(const std::string& subject) const;
    // The listed subjects that nothing matched, for the report.
    std::vector<std::string> unused() const;

private:
    std::map<std::string, std::string> reasons_;
    mutable std::map<std::string, bool> used_;
};

}  // namespace tools
