// The window's renderer: the player's named renderer always, else SDL's best where there is
// a GPU and its software renderer where OpenGL would only be Mesa drawing in software.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace mw {
namespace {

TEST(RendererChoice, TheNamedRendererWinsElseSoftwareWithoutAGpu) {
    const struct { const char* asked; bool softwareWanted, gpu, software; } rows[] = {
        {"", false, true, false},         // a GPU: SDL's best
        {"", false, false, true},         // none: OpenGL would be a slower software renderer
        {"", true, true, true},           // the game's own setting
        {"opengl", false, false, false},  // named: taken even without a GPU
        {"OpenGL", true, false, false},   // named wins over the game's setting too
        {"software", false, true, true},
        {"Software", false, true, true},
        {"opengles2", false, true, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(useSoftwareRenderer(r.asked, r.softwareWanted, r.gpu), r.software)
            << "asked \"" << r.asked << "\", software wanted " << r.softwareWanted << ", gpu " << r.gpu;
}

#if defined(__linux__) && !defined(__ANDROID__)
class GpuNodes : public ::testing::Test {
protected:
    void SetUp() override {
        dev_ = std::filesystem::temp_directory_path() / ("mw-dev-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dev_ / "dri");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dev_, ec);
    }
    void node(const std::string& name) { std::ofstream(dev_ / name) << ""; }
    bool gpu(std::map<std::string, std::string> env = {}) {
        return hasGpu(dev_.string(), [env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    }
    std::filesystem::path dev_;
};

TEST_F(GpuNodes, ARenderNodeOrNvidiasDriverIsAGpu) {
    EXPECT_FALSE(gpu()) << "no node at all";
    node("dri/card0");
    EXPECT_FALSE(gpu()) << "a display-only driver: Mesa draws in software";
    node("dri/renderD128");
    EXPECT_TRUE(gpu());
    std::filesystem::remove(dev_ / "dri/renderD128");
    node("nvidiactl");
    EXPECT_TRUE(gpu()) << "NVIDIA's own driver needs no render node";
}

TEST_F(GpuNodes, MesaKeptOnItsSoftwareRasteriserIsNoGpu) {
    node("dri/renderD128");
    const struct { const char* name; const char* value; bool gpu; } rows[] = {
        {"LIBGL_ALWAYS_SOFTWARE", "1", false},  {"LIBGL_ALWAYS_SOFTWARE", "true", false},
        {"LIBGL_ALWAYS_SOFTWARE", "0", true},   {"LIBGL_ALWAYS_SOFTWARE", "", true},
        {"GALLIUM_DRIVER", "llvmpipe", false},  {"GALLIUM_DRIVER", "softpipe", false},
        {"GALLIUM_DRIVER", "radeonsi", true},
    };
    for (const auto& r : rows) EXPECT_EQ(gpu({{r.name, r.value}}), r.gpu) << r.name << "=" << r.value;
}

TEST_F(GpuNodes, ARenderNodeThisProcessCannotOpenIsNoGpu) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens every node";
    node("dri/renderD128");
    std::filesystem::permissions(dev_ / "dri/renderD128", std::filesystem::perms::none);
    EXPECT_FALSE(gpu());
}
#endif

}  // namespace
}  // namespace mw
