// list-components: prints content/COMPONENTS.md, every component type of the game with its fields
// and operations, from the registry. With --check FILE it compares FILE with what it would print
// and exits 1 naming the first line that differs; 2 on a bad command line or an unreadable FILE.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/builtins.h"
#include "game/register_game.h"
#include "tools/common/command_line.h"
#include "tools/components/component_list.h"

namespace {

constexpr const char* kUsage =
    "usage: list-components [--check FILE]\n"
    "Prints every component type a scene may carry, with its fields and operations, as Markdown.\n"
    "--check FILE: exits 1 when FILE is not what it would print, naming the first differing line.\n";

constexpr const char* kRegenerate = "build/tools/list-components > content/COMPONENTS.md";

// Line `n` (from 1) of `text`, or empty past its end.
std::string lineOf(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < n; ++i)
        if (!std::getline(in, line)) return {};
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string checked;
    const tools::CommandLine line("list-components", kUsage, {tools::CommandOption::text("--check", checked)});
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;

    eng::Registry registry;
    eng::registerBuiltins(registry);
    game::registerGame(registry);
    const std::string generated = tools::componentsMarkdown(registry);
    if (checked.empty()) {
        std::fputs(generated.c_str(), stdout);
        return 0;
    }

    std::ifstream in(checked, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "list-components: %s: cannot be read\n", checked.c_str());
        return 2;
    }
    std::ostringstream committed;
    committed << in.rdbuf();
    const int differs = tools::firstDifferingLine(committed.str(), generated);
    if (differs == 0) return 0;
    std::fprintf(stderr, "list-components: %s:%d is '%s' where the registry gives '%s'; regenerate it with: %s\n", checked.c_str(), differs,
                 lineOf(committed.str(), differs).c_str(), lineOf(generated, differs).c_str(), kRegenerate);
    return 1;
}
