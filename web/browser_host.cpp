#include "web/browser_host.h"

#include <emscripten.h>

#include <utility>

namespace web {
namespace {

// The one copy in flight's completion; the page calls back once it is done.
std::function<void()> keptCallback;

}  // namespace
}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void kh_saved_data_kept() {
    std::function<void()> done = std::move(web::keptCallback);
    web::keptCallback = nullptr;
    if (done) done();
}

namespace web {

void keepSavedData(std::function<void()> done) {
    keptCallback = std::move(done);
    const int asked = EM_ASM_INT({
        if (typeof Module['khKeepSavedData'] !== 'function') return 0;
        Module['khKeepSavedData'](function() { _kh_saved_data_kept(); });
        return 1;
    });
    if (!asked) kh_saved_data_kept();
}

void firstFrameDrawn() {
    EM_ASM({ if (typeof Module['khFirstFrameDrawn'] === 'function') Module['khFirstFrameDrawn'](); });
}

void runEnded(int code) {
    EM_ASM({ if (typeof Module['khRunEnded'] === 'function') Module['khRunEnded']($0); }, code);
}

}  // namespace web
