// Opens the game's window as the game does, draws a frame and closes it again. With --leak it
// also loses an allocation of its own: the sanitizer run must still report that one while
// the system libraries' own leftovers are suppressed.
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "tests/support/IgnoreInput.h"

namespace {

[[gnu::noinline]] void loseAnAllocationOfOurOwn() {
    auto* lost = new std::string(100, 'x');
    std::cout << "lost " << lost->size() << " bytes\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool leak = argc > 1 && std::strcmp(argv[1], "--leak") == 0;
    mw::SdlConfig config;
    config.saveDir = ".";  // no preference folder is made
    std::string error;
    auto platform = mw::SdlPlatform::open(config, &error);
    if (!platform) {
        std::cerr << "leak probe: no window (" << error << ")\n";
        return 2;
    }
    mw::testinput::IgnoreInput input;
    mw::DrawOp box;
    box.kind = mw::DrawOp::Kind::Rect;
    box.x = 10, box.y = 10, box.w = 100, box.h = 50;
    box.color = 0xff0000ff;
    for (int i = 0; i < 3; ++i) {
        platform->pumpEvents(input);
        platform->present({box});
    }
    if (leak) loseAnAllocationOfOurOwn();
    platform.reset();
    return 0;
}
