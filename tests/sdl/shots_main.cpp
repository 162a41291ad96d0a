// Pictures of the window as the walkthrough passes through chosen scenes, drawn without the
// art as a player without it sees them, saved as PNG files to look at:
//
//   marrowdeep_shots --out DIR [--scenes 1,21,...] [--size 960x640] [--most 6]
//
// Each scene is taken at its first frame after a fade and whenever the labels it shows change
// (at most --most pictures a scene).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/Registration.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/StoryFrames.h"

namespace {

// What a frame shows as text, with where; a fade in progress shows nothing yet.
std::string looks(const mw::DrawList& frame) {
    // The result serves as the key that decides whether a frame is worth a picture. A frame
    // without any words gives the same empty string as a fade does, and the caller skips both.
    std::ostringstream o;
    for (const auto& op : frame) {
        // A black cover at an alpha of 0.05 or less no longer counts as a fade, so the scene is
        // taken just before the fade has wholly gone.
        if (op.kind == mw::DrawOp::Kind::Rect && op.w >= 480 && op.h >= 320 && op.alpha > 0.05 && op.color == 0x000000ff)
            return {};
        if (op.kind == mw::DrawOp::Kind::Text && op.text.empty()) continue;
        if (op.label.empty() && op.text.empty()) continue;
        // Positions are cut to steps of 8, so a label drifting from x 10 to x 15 keeps its key
        // (both give 1), while x 16 gives 2 and counts as a new look.
        o << op.label << op.text << "@" << static_cast<int>(op.x / 8) << "," << static_cast<int>(op.y / 8) << ";";
    }
    return o.str();
}

// The surface borrows the pixels instead of copying them, so rgba must hold at least w * h values
// and stay alive until SDL_FreeSurface. The format is a packed one, with red in the top byte of
// each 32-bit value whatever the machine's byte order.
bool save(const std::vector<std::uint32_t>& rgba, int w, int h, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// Returns 2 for bad options, and 1 when no window opens or the walkthrough fails. A picture that
// can't be saved only lowers the printed count.
int main(int argc, char** argv) {
    std::string outDir, sceneList = "1,18,20,21,23,24,26,29";
    int w = 960, h = 640, most = 6;
    // Options come in pairs of name and value, and the bound keeps argv[i + 1] inside the array.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--out") outDir = v;
        else if (a == "--scenes") sceneList = v;
        else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &w, &h);
        else if (a == "--most") most = std::atoi(v.c_str());
        else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: marrowdeep_shots --out DIR [--scenes 1,21] [--size 960x640] [--most 6]\n";
        return 2;
    }
    std::set<int> scenes;
    std::istringstream list(sceneList);
    for (std::string id; std::getline(list, id, ',');) scenes.insert(std::atoi(id.c_str()));
    // The last argument of 0 keeps a driver that is already set in the environment, so the dummy
    // ones are only a default. Both must be set before SdlPlatform::open.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir = outDir;
    std::filesystem::create_directories(dir / "no-art");
    std::filesystem::create_directories(dir / "saves");
    mw::registerGame();
    mw::Log::setEcho(false);
    mw::SdlConfig c;
    c.softwareRenderer = true;
    c.audio = false;
    c.windowWidth = w;
    c.windowHeight = h;
    // The images are looked for in the folder made above for that purpose, not in the repository's
    // assets, while the game data below does come from the assets.
    c.dataDir = (dir / "no-art").string();
    c.saveDir = (dir / "saves").string();
    std::string error;
    auto platform = mw::SdlPlatform::open(c, &error);
    if (!platform) {
        std::cerr << "no window: " << error << "\n";
        return 1;
    }
    // Capture is turned on before the first present, since the callback reads each frame back
    // right after presenting it.
    platform->setCapture(true);
    std::map<int, std::set<std::string>> seen;
    int saved = 0;
    const mw::GameData data = mw::loadGameData(std::string(MW_SOURCE_DIR) + "/assets");
    const std::string failure = mw::testing_support::playStory(data, dir / "play", [&](const auto& m) {
        if (!scenes.count(m.scene)) return;
        const std::string key = looks(*m.frame);
        // The order of these tests matters: insert runs last, so a scene that already has its
        // --most looks gets no further keys. Only a look that is new to its scene goes on to be
        // drawn.
        if (key.empty() || static_cast<int>(seen[m.scene].size()) >= most || !seen[m.scene].insert(key).second) return;
        platform->present(*m.frame);
        std::vector<std::uint32_t> px;
        int pw = 0, ph = 0;
        if (!platform->capturedPixels(px, pw, ph)) return;
        // The key is already in the set, so a scene's first picture is numbered 1. A look whose
        // capture or save fails still uses up its number.
        const std::string name = "scene-" + std::to_string(m.scene) + "-" + std::to_string(seen[m.scene].size()) +
                                 "-line" + std::to_string(m.line) + ".png";
        if (save(px, pw, ph, (dir / name).string())) ++saved;
    });
    std::cout << saved << " pictures in " << dir.string() << "\n";
    if (!failure.empty()) std::cout << "the walkthrough failed:\n" << failure;
    return failure.empty() ? 0 : 1;
}
