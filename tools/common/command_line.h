#pragma once
// A tool's command line, read by a table of its options: each row names an option and what it
// sets. A bad command line gets one line naming the tool and the mistake ("solve-level:
// --max-states must be a whole number from 1 to 2147483647, not 'many'"), then the usage, and exit
// code 2; --help prints the usage and exit code 0.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct CommandOption {
    std::string name;         // "--content"
    bool takesValue = true;   // false: a switch, given alone
    // Takes the option's value (empty for a switch): what is wrong with it, or empty.
    std::function<std::string(const std::string& value)> take;

    static CommandOption text(std::string name, std::string& to);
    // An option that may be given again, each value added to `to`.
    static CommandOption list(std::string name, std::vector<std::string>& to);
    // A switch: `to` becomes `given`.
    static CommandOption flag(std::string name, bool& to, bool given = true);
    // A whole number from `least` to `most`.
    template <class Int>
    static CommandOption number(std::string name, Int& to, Int least, Int most) {
        const std::string named = name;
        return {std::move(name), true, [&to, least, most, named](const std::string& value) {
                    long long n = 0;
                    std::string why = readWholeNumber(named, value, least, most, n);
                    if (why.empty()) to = static_cast<Int>(n);
                    return why;
                }};
    }

    // Reads a whole number from `least` to `most`: what is wrong with `value`, or empty.
    static std::string readWholeNumber(const std::string& name, const std::string& value, long long least, long long most, long long& out);
};

class CommandLine {
public:
    // `tool` starts every error line; `usage` is printed for --help and after an error line.
    CommandLine(std::string tool, std::string usage, std::vector<CommandOption> options)
        : tool_(std::move(tool)), usage_(std::move(usage)), options_(std::move(options)) {}

    enum class Read { Run, Help, Bad };
    // Reads argv[1] ...; on Bad, `error` says what is wrong with the first bad argument.
    Read read(int argc, const char* const* argv, std::string& error) const;

    // For a tool's main: the exit code when the tool stops here (0 after --help's usage, 2 after a
    // bad argument's error line and the usage), or none when it runs.
    std::optional<int> readOrExit(int argc, const char* const* argv) const;

    // A mistake found after reading ("--content is needed"): its line and the usage on stderr; 2.
    int refuse(const std::string& why) const;

private:
    std::string tool_, usage_;
    std::vector<CommandOption> options_;
};

}  // namespace tools
