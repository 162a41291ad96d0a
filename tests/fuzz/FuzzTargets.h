// The checks behind the fuzz targets. The libFuzzer entry (fuzz_entry.cpp) and the test that
// replays the kept inputs (fuzz_regressions_test.cpp) both call them: each takes one input
// and answers the promise it broke, or nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mw::fuzz {

using Check = std::optional<std::string> (*)(const std::string& input);

struct Target {
    const char* name;  // fuzz_<name>, tests/fuzz/regressions/<name>/
    Check check;
};

const std::vector<Target>& targets();
const Target* findTarget(const std::string& name);

}  // namespace mw::fuzz
