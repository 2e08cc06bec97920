// The tools' command line: each row of arguments read by one table of options (a text, a list, a
// switch and a bounded number), with what it sets or the one error line it gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/command_line.h"

namespace {

using tools::CommandLine;
using tools::CommandOption;

// One target for each kind of option. The defaults are what an option that is not given must leave
// behind; frames starts at 2, away from both bounds, so the rows for 1 and 100 prove that a value
// was written.
struct Parsed {
    std::string content = "content";
    std::vector<std::string> scenes = {};
    bool quiet = false;
    int frames = 2;
};

// The defaults describe a read that succeeds and changes nothing, so a row states only what
// differs from that. The error text is compared only when the read is Bad.
struct Case {
    const char* what;
    std::vector<const char*> args;
    CommandLine::Read read = CommandLine::Read::Run;
    std::string error = "";
    Parsed expected = {};
};

// The options are bound to the members of p, so reading writes straight into it, and a member that
// no option touches keeps the value it came with.
CommandLine::Read readInto(const std::vector<const char*>& args, Parsed& p, std::string& error) {
    const CommandLine line("a-tool", "usage: a-tool\n",
                           {
                               CommandOption::text("--content", p.content),
                               CommandOption::list("--scene", p.scenes),
                               CommandOption::flag("--quiet", p.quiet),
                               CommandOption::number("--frames", p.frames, 1, 100),
                           });
    // The tool's name takes the first place, as in main, so {"--frames", "42"} is read with a
    // count of 3. No null pointer follows the last argument, unlike main's argv, so the count
    // alone marks the end.
    std::vector<const char*> argv{"a-tool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return line.read(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ToolCommandLine, ReadsEachOptionOrNamesTheMistake) {
    using enum CommandLine::Read;
    // The number rows test both sides of each bound: 1 and 100 are taken, 0 and 101 refused. Text
    // that is not wholly a number (5x, 2.5, nothing at all) and a number too long for an int get
    // the same message, which quotes the argument as it was typed.
    const Case cases[] = {
        {.what = "nothing given", .args = {}},
        {.what = "a text", .args = {"--content", "dir"}, .expected = {.content = "dir"}},
        {.what = "a text given twice keeps the last", .args = {"--content", "a", "--content", "b"}, .expected = {.content = "b"}},
        {.what = "a list", .args = {"--scene", "room1", "--scene", "title"}, .expected = {.scenes = {"room1", "title"}}},
        {.what = "a switch", .args = {"--quiet"}, .expected = {.quiet = true}},
        {.what = "a number", .args = {"--frames", "42"}, .expected = {.frames = 42}},
        {.what = "the least number", .args = {"--frames", "1"}, .expected = {.frames = 1}},
        {.what = "the most", .args = {"--frames", "100"}, .expected = {.frames = 100}},
        {.what = "help", .args = {"--help"}, .read = Help},
        {.what = "help before a mistake", .args = {"--help", "--bogus"}, .read = Help},
        {.what = "an unknown option", .args = {"--bogus"}, .read = Bad, .error = "unknown option '--bogus'"},
        {.what = "a word where an option goes", .args = {"room1"}, .read = Bad, .error = "unknown option 'room1'"},
        {.what = "a value missing", .args = {"--scene"}, .read = Bad, .error = "--scene needs a value"},
        {.what = "a word for a number", .args = {"--frames", "many"}, .read = Bad,
         .error = "--frames must be a whole number from 1 to 100, not 'many'"},
        {.what = "a number with a tail", .args = {"--frames", "5x"}, .read = Bad, .error = "--frames must be a whole number from 1 to 100, not '5x'"},
        {.what = "an empty number", .args = {"--frames", ""}, .read = Bad, .error = "--frames must be a whole number from 1 to 100, not ''"},
        {.what = "below the least", .args = {"--frames", "0"}, .read = Bad, .error = "--frames must be a whole number from 1 to 100, not '0'"},
        {.what = "above the most", .args = {"--frames", "101"}, .read = Bad, .error = "--frames must be a whole number from 1 to 100, not '101'"},
        {.what = "past any number", .args = {"--frames", "99999999999999999999"}, .read = Bad,
         .error = "--frames must be a whole number from 1 to 100, not '99999999999999999999'"},
        {.what = "a fraction", .args = {"--frames", "2.5"}, .read = Bad, .error = "--frames must be a whole number from 1 to 100, not '2.5'"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so no value or message carries over from the row before.
        Parsed p;
        std::string error;
        EXPECT_EQ(readInto(c.args, p, error), c.read) << c.what;
        // After a Bad read only the message counts. Run and Help rows go on to compare all four
        // values, so a Help row also shows that the defaults stood.
        if (c.read == Bad) {
            EXPECT_EQ(error, c.error) << c.what;
            continue;
        }
        EXPECT_EQ(p.content, c.expected.content) << c.what;
        EXPECT_EQ(p.scenes, c.expected.scenes) << c.what;
        EXPECT_EQ(p.quiet, c.expected.quiet) << c.what;
        EXPECT_EQ(p.frames, c.expected.frames) << c.what;
    }
}

// The 7 is in range and is stored, then the 0 is refused. Ending at 7 shows two things: the
// refused value was not written, and the option read before it was not rolled back to the default
// 2.
TEST(ToolCommandLine, ARefusedNumberLeavesTheValueAsItWas) {
    Parsed p;
    std::string error;
    EXPECT_EQ(readInto({"--frames", "7", "--frames", "0"}, p, error), CommandLine::Read::Bad);
    EXPECT_EQ(p.frames, 7);
}

}  // namespace
