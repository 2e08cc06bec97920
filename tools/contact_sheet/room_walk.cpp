// room-walk: writes a replay that brings every view and every close-up of a room to the front in
// turn, read from the room's scene file (templates expanded): ViewNNN on the room strip is shown by
// Moves.STAGENNN, CloseUpI_J on the close-up strip by Moves.ITEMI_J.
//
//   room-walk --content DIR [--scene room1] [--shots DIR] [--mark-rss] [--frames N] [--out FILE]
//
// --shots saves a screenshot of each stop into DIR (named after the object, so the contact sheet
// labels it); --mark-rss notes the resident memory after the first frame (the trace keeps it);
// --frames is how many frames each stop runs before the next (default 2).

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/scene_file.h"
#include "tools/common/command_line.h"

namespace {

struct Options {
    std::string content;
    std::string scene = "room1";
    std::string shots;
    std::string out;
    bool markRss = false;
    int frames = 2;
};

struct Stop {
    std::string object;     // ViewNNN or CloseUpI_J
    std::string operation;  // what brings it to the front
};

constexpr const char* kUsage = "usage: room-walk --content DIR [--scene NAME] [--shots DIR] [--mark-rss] [--frames N] [--out FILE]\n";
constexpr int kMostFramesPerStop = 60 * 60;  // a minute at 60 frames a second

// Every object of the scene named as a view or a close-up, in the order the file gives them.
void collect(const nlohmann::json& objects, std::vector<Stop>& views, std::vector<Stop>& closeUps) {
    static const std::regex view("View([0-9]{3})"), closeUp("CloseUp([0-9]+)_([0-9]+)");
    for (const auto& o : objects) {
        if (!o.is_object()) continue;
        if (auto name = o.find("name"); name != o.end() && name->is_string()) {
            const std::string n = name->get<std::string>();
            std::smatch m;
            if (std::regex_match(n, m, view)) views.push_back({n, "Moves.STAGE" + m[1].str()});
            else if (std::regex_match(n, m, closeUp)) closeUps.push_back({n, "Moves.ITEM" + m[1].str() + "_" + m[2].str()});
        }
        if (auto children = o.find("children"); children != o.end() && children->is_array()) collect(*children, views, closeUps);
    }
}

void writeStops(std::ostream& out, const std::vector<Stop>& stops, const Options& o) {
    for (const Stop& s : stops) {
        out << "call " << s.operation << "\n";
        out << "frames " << o.frames << "\n";
        if (!o.shots.empty()) out << "screenshot " << o.shots << "/" << s.object << ".png\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    using tools::CommandOption;
    const tools::CommandLine line("room-walk", kUsage,
                                  {
                                      CommandOption::text("--content", o.content),
                                      CommandOption::text("--scene", o.scene),
                                      CommandOption::text("--shots", o.shots),
                                      CommandOption::flag("--mark-rss", o.markRss),
                                      CommandOption::number("--frames", o.frames, 1, kMostFramesPerStop),
                                      CommandOption::text("--out", o.out),
                                  });
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    if (o.content.empty()) return line.refuse("--content is needed");

    const std::string file = o.content + "/scenes/" + o.scene + ".json";
    std::ifstream in(file);
    if (!in) return std::cerr << "room-walk: " << file << ": cannot be read\n", 2;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Stop> views, closeUps;
    try {
        const eng::SceneFile scene(text.str(), file, eng::SceneFile::templatesDirFor(file));
        collect(scene.objects(), views, closeUps);
    } catch (const eng::Error& e) {
        return std::cerr << "room-walk: " << e.what() << "\n", 2;
    }
    if (views.empty()) return std::cerr << "room-walk: " << file << ": has no ViewNNN objects\n", 2;

    std::ofstream file_out;
    if (!o.out.empty()) {
        file_out.open(o.out);
        if (!file_out) return std::cerr << "room-walk: " << o.out << ": cannot be written\n", 2;
    }
    std::ostream& out = o.out.empty() ? std::cout : file_out;
    out << "start " << o.scene << "\n";
    out << "# " << views.size() << " views and " << closeUps.size() << " close-ups of " << o.scene << ", written by room-walk\n";
    out << "frames 1\n";
    if (o.markRss) out << "mark rss\n";
    // A new game greets the player with two windows over the room: once the first has slid in,
    // put both away.
    out << "wait 1.5\ntap HowtoClose\nwait 3.1\ntap StoryClose\nframes 2\n";
    writeStops(out, views, o);
    writeStops(out, closeUps, o);
    out << "call ItemWaku.ITEM_CLOSE\nframes " << o.frames << "\n";
    return 0;
}
