// The program's entry: the command line, the game data, then a window, a headless run or a
// scenario script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/Registration.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "scenario/ScenarioRunner.h"
#include "shell/Options.h"
#include "shell/RunWindowed.h"

// the one place that chooses a backend: SDL for the window, the headless one for the rest
#ifdef MW_HAVE_SDL
#include "platform/sdl/OpenSdlWindow.h"
#endif

#ifndef MW_DEFAULT_DATA
#define MW_DEFAULT_DATA "assets"
#endif

namespace fs = std::filesystem;

namespace {

constexpr double kSmokeRunMs = 10000;

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

std::string findDataDir(const char* argv0) {
    std::error_code ec;
    if (fs::is_directory(MW_DEFAULT_DATA, ec)) return MW_DEFAULT_DATA;
    fs::path beside = executableDir(argv0) / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    return MW_DEFAULT_DATA;  // the loader names what is missing
}

// Headless runs must repeat exactly, so unless told otherwise they never see the player's save.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "marrowdeep-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    mw::registerGame();

    std::vector<std::string> args(argv + 1, argv + argc);
    mw::Options opts = mw::parseOptions(args);
    if (!opts.error.empty()) {
        std::cerr << "marrowdeep: " << opts.error << "\n\n" << mw::usageText();
        return 2;
    }
    if (opts.help) {
        std::cout << mw::usageText();
        return 0;
    }
    mw::Log::setTraceEnabled(opts.trace);
    if (opts.dataDir.empty()) opts.dataDir = findDataDir(argv[0]);

    bool headless = opts.headless || !opts.script.empty();
    if (!headless) {
#ifdef MW_HAVE_SDL
        return mw::runWindowed(opts, mw::openSdlWindow);  // saves in SDL's preference folder unless told otherwise
#else
        std::cerr << "marrowdeep: built without a window; --headless runs without one\n";
        return 2;
#endif
    }

    mw::GameData data;
    try {
        data = mw::loadGameData(opts.dataDir);
    } catch (const std::exception& e) {
        std::cerr << "marrowdeep: " << e.what() << "\n";
        return 2;
    }

    TempDir scratch;
    if (opts.saveDir.empty()) {
        if (scratch.path.empty()) {
            std::cerr << "marrowdeep: cannot make a temporary save folder; give one with --save-dir\n";
            return 2;
        }
        opts.saveDir = scratch.path.string();
    }

    // the scratch folder goes with the run: its saves need not wait for the disk
    const bool scratchSaves = !scratch.path.empty() && opts.saveDir == scratch.path.string();
    if (!opts.script.empty()) {
        mw::ScenarioRunner runner(std::move(data), opts.saveDir, std::cout);
        runner.setSavesDurable(!scratchSaves);
        return runner.runFile(opts.script);
    }

    try {
        mw::HeadlessSession session(std::move(data), opts.saveDir);
        session.engine().saves().setDurable(!scratchSaves);
        session.start(std::nullopt);
        session.runFor(kSmokeRunMs);
        std::cout << "ran " << session.frames() << " frames to scene " << session.engine().currentSceneId()
                  << " \"" << session.engine().currentSceneName() << "\"\n";
    } catch (const std::exception& e) {
        std::cerr << "marrowdeep: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
