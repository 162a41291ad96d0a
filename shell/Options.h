// The program's command line.
#pragma once

#include <string>
#include <vector>

namespace mw {

struct Options {
    bool headless = false;
    bool trace = false;
    bool help = false;
    std::string script;   // --script FILE
    std::string dataDir;  // --data DIR (the assets folder); default: ./assets next to the program
    std::string saveDir;  // --save-dir DIR; default: the per-user preference folder
    std::string error;    // set when the command line is wrong
};

Options parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace mw
