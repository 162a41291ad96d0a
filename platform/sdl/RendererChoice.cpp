/*
 * Decides between SDL's software renderer and its own choice from a named driver, a setting and a
 * GPU probe. The probe reads Mesa's environment settings first, since they can force software
 * drawing even where a GPU exists, and then looks for device nodes.
 */
#include "platform/sdl/RendererChoice.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace mw {

namespace {

std::string lower(const char* s) {
    std::string out = s ? s : "";
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// As Mesa reads its boolean settings: set and not a "no".
bool mesaTrue(const char* v) {
    const std::string s = lower(v);
    return !s.empty() && s != "0" && s != "false" && s != "no" && s != "n" && s != "f";
}

bool openable(const std::filesystem::path& p) { return ::access(p.c_str(), R_OK | W_OK) == 0; }

}  // namespace

bool useSoftwareRenderer(const std::string& asked, bool softwareWanted, bool gpu) {
    // A named renderer settles it alone: "opengl" gives false even without a GPU, and "Software"
    // matches in any case.
    if (!asked.empty()) return lower(asked.c_str()) == "software";
    return softwareWanted || !gpu;
}

bool hasGpu(const std::string& devDir, const EnvReader& env) {
#if defined(__linux__) && !defined(__ANDROID__)
    const EnvReader read = env ? env : [](const char* name) -> const char* { return std::getenv(name); };
    if (mesaTrue(read("LIBGL_ALWAYS_SOFTWARE"))) return false;
    const std::string gallium = lower(read("GALLIUM_DRIVER"));
    if (gallium == "llvmpipe" || gallium == "softpipe") return false;
    std::error_code ec;
    const std::filesystem::path dev(devDir);
    if (std::filesystem::exists(dev / "nvidiactl", ec)) return true;
    // A missing dri folder sets ec rather than throwing, so the loop is skipped and the answer is
    // false.
    for (std::filesystem::directory_iterator it(dev / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0 && openable(it->path())) return true;
    }
    return false;
#else
    (void)devDir;
    (void)env;
    return true;
#endif
}

}  // namespace mw
