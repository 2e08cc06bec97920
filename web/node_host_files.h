#pragma once
// For the browser build's programs that run under node (web/smoke, web/speed): the machine's own
// file system, mounted inside the program, and a path of the machine as the program sees it.

#include <emscripten.h>

#include <string>

namespace web {

// Where the host's file system shows inside the program (node's own, mounted over emscripten's).
constexpr const char* kHostMount = "/host";

inline void mountHostFiles() {
    EM_ASM({
        FS.mkdir(UTF8ToString($0));
        FS.mount(NODEFS, {root : '/'}, UTF8ToString($0));
    }, kHostMount);
}

// A path of the machine (absolute), as the program reads it once mountHostFiles has run.
inline std::string hostPath(const char* path) { return std::string(kHostMount) + path; }

}  // namespace web
