// Every input a fuzz target found breaking a promise is kept under tests/fuzz/regressions/
// <target>/ and replayed here through the same check, in the ordinary build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& t : mw::fuzz::targets()) names.push_back(t.name);
    return names;
}

class KeptFuzzInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptFuzzInputs, KeepTheirPromises) {
    const mw::fuzz::Target* target = mw::fuzz::findTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const fs::path dir = fs::path(MW_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / GetParam();
    if (!fs::is_directory(dir)) GTEST_SKIP() << "nothing kept for " << GetParam();
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        auto problem = target->check(bytes.str());
        EXPECT_FALSE(problem.has_value()) << entry.path().filename().string() << ": " << problem.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzInputs, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
