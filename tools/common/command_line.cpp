/*
 * Turns a tool's arguments into values by way of a table of options. Each factory builds a row
 * whose `take` writes straight into the caller's variable and returns an error text, empty when
 * all is well. read() walks the arguments and calls the matching row; readOrExit() turns its
 * result into an exit code or none, with refuse() printing the mistakes.
 */
#include "tools/common/command_line.h"

#include <charconv>

#include "engine/core/one_line.h"

namespace tools {

CommandOption CommandOption::text(std::string name, std::string& to) {
    // The function keeps a reference to `to`, so that variable must live until the command line
    // has been read.
    return {std::move(name), true, [&to](const std::string& value) {
                to = value;
                return std::string();
            }};
}

CommandOption CommandOption::list(std::string name, std::vector<std::string>& to) {
    return {std::move(name), true, [&to](const std::string& value) {
                to.push_back(value);
                return std::string();
            }};
}

CommandOption CommandOption::flag(std::string name, bool& to, bool given) {
    return {std::move(name), false, [&to, given](const std::string&) {
                to = given;
                return std::string();
            }};
}

std::string CommandOption::readWholeNumber(const std::string& name, const std::string& value, long long least, long long most, long long& out) {
    long long n = 0;
    const char* end = value.data() + value.size();
    // from_chars accepts no leading blank or plus sign and stops at the first character that does
    // not fit, so "12x" fails on `at != end`. `out` is written only on success.
    const auto [at, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || at != end || n < least || n > most)
        return name + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", not '" + value + "'";
    out = n;
    return {};
}

CommandLine::Read CommandLine::read(int argc, const char* const* argv, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") return Read::Help;
        const CommandOption* option = nullptr;
        // The search runs on to the end, so of two rows with one name the later counts.
        for (const CommandOption& o : options_)
            if (o.name == a) option = &o;
        if (!option) {
            error = "unknown option '" + a + "'";
            return Read::Bad;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return Read::Bad;
            }
            // The next argument is taken whatever it looks like: "--scene --help" names a scene
            // "--help".
            value = argv[++i];
        }
        // Options before a bad one have already been written to their variables.
        error = option->take(value);
        if (!error.empty()) return Read::Bad;
    }
    return Read::Run;
}

std::optional<int> CommandLine::readOrExit(int argc, const char* const* argv) const {
    std::string error;
    switch (read(argc, argv, error)) {
        case Read::Run: return std::nullopt;
        case Read::Help: std::fputs(usage_.c_str(), stdout); return 0;
        case Read::Bad: return refuse(error);
    }
    return refuse(error);
}

int CommandLine::refuse(const std::string& why) const {
    // `why` can quote a raw argument, so it passes through printableLine() first.
    std::fprintf(stderr, "%s: %s\n%s", tool_.c_str(), eng::printableLine(why).c_str(), usage_.c_str());
    return 2;
}

}  // namespace tools
