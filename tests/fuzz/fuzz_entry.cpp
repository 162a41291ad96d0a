// The libFuzzer entry of every fuzz target; MW_FUZZ_TARGET names the check it runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const mw::fuzz::Target* target = mw::fuzz::findTarget(MW_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", MW_FUZZ_TARGET);
        std::abort();
    }
    if (auto problem = target->check(std::string(reinterpret_cast<const char*>(data), size))) {
        std::fprintf(stderr, "fuzz_%s: broken promise: %s\n", MW_FUZZ_TARGET, problem->c_str());
        std::abort();
    }
    return 0;
}
