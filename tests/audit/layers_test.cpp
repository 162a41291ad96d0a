// The layers by the file tree: every include points down. engine/ names nothing above or
// beside it; the backends in platform/ depend on engine/ only; the game code never names a
// backend or the scenario runner, except the program's entry, which chooses the backend;
// SDL's headers are included in platform/sdl/ (and its tests) only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to the source folder
    int line;
    std::string header;
    bool quoted;
};

bool isSource(const fs::path& p) {
    const auto e = p.extension();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

std::vector<Include> includesUnder(const std::string& folder) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    const fs::path root(MW_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, directive))
                out.push_back({fs::relative(entry.path(), root).string(), n, m[2], m[1] == "\""});
        }
    }
    return out;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isSdl(const Include& i) { return startsWith(i.header, "SDL") || startsWith(i.header, "SDL2/"); }

std::string where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.header; }

// The folders whose own headers each layer may include (standard and library headers aside).
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
    std::vector<std::string> exempt;  // files that may include anything of ours
};

const std::vector<std::string> kGame = {"engine/", "common/", "shell/", "behaviours/", "actors/", "scenes/"};

TEST(Layers, EveryIncludePointsDown) {
    const std::vector<Layer> layers = {
        {"engine", {"engine/"}, {}},
        {"platform/headless", {"engine/", "platform/headless/"}, {}},
        {"platform/sdl", {"engine/", "platform/sdl/"}, {}},
        {"scenario", {"engine/", "platform/headless/", "scenario/"}, {}},
        {"shell", kGame, {"shell/main.cpp"}},
        {"common", kGame, {}},
        {"behaviours", kGame, {}},
        {"actors", kGame, {}},
        {"scenes", kGame, {}},
    };
    int checked = 0;
    for (const auto& layer : layers) {
        for (const auto& inc : includesUnder(layer.folder)) {
            ++checked;
            bool exempt = false;
            for (const auto& f : layer.exempt) exempt = exempt || inc.file == f;
            if (!inc.quoted || exempt) continue;
            bool allowed = false;
            for (const auto& prefix : layer.mayInclude) allowed = allowed || startsWith(inc.header, prefix);
            EXPECT_TRUE(allowed) << where(inc);
        }
    }
    EXPECT_GT(checked, 500);  // the folders were found and read
}

TEST(Layers, SdlOnlyInItsBackend) {
    int sdl = 0;
    for (const std::string folder :
         {"engine", "platform", "scenario", "shell", "common", "behaviours", "actors", "scenes", "bench", "tests"}) {
        for (const auto& inc : includesUnder(folder)) {
            if (!isSdl(inc)) continue;
            ++sdl;
            EXPECT_TRUE(startsWith(inc.file, "platform/sdl/") || startsWith(inc.file, "tests/sdl/")) << where(inc);
        }
    }
    EXPECT_GT(sdl, 0);  // SDL is found where it is
}

}  // namespace
}  // namespace mw
