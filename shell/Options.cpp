/*
 * Turns the argument words into an Options value and holds the help text. One pass splits an
 * inline "=value" off each "--" word, then a chain of name tests hands the option to one of two
 * local helpers, one for options with a value and one for switches. Mistakes go into
 * Options::error, which also ends the loop, so the first one is reported and later words are not
 * looked at. Fields filled before a mistake stay set, so callers must check error first.
 */
#include "shell/Options.h"

namespace mw {

// `args` are the words after the program's name. Both "--data DIR" and "--data=DIR" work.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    // Only options with a value are guarded against repeats; a second --trace just sets true
    // again.
    bool gotScript = false, gotData = false, gotSave = false;
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        std::string a = args[i];
        std::string inlineValue;
        bool hasInline = false;
        if (a.rfind("--", 0) == 0) {
            // The split is at the first '=', so "--data=a=b" gives "--data" and "a=b". A
            // single-dash word is not split: "-h=1" ends as an unknown option.
            auto eq = a.find('=');
            if (eq != std::string::npos) {
                inlineValue = a.substr(eq + 1);
                hasInline = true;
                a = a.substr(0, eq);
            }
        }
        auto takeValue = [&](std::string& into, bool& seen, const char* what) {
            if (seen) {
                o.error = a + " is given twice";
                return;
            }
            seen = true;
            if (hasInline) {
                into = inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Moving the loop's own index on keeps the value from being parsed again as an
                // argument.
                into = args[++i];
            } else {
                o.error = a + " needs " + what;
                return;
            }
            // Catches "--data=" too: main reads an empty folder as not given and would quietly use
            // the default.
            if (into.empty()) o.error = a + " needs " + what;
        };
        auto flag = [&](bool& into) {
            if (hasInline)
                o.error = a + " takes no value";
            else
                into = true;
        };
        if (a == "--headless")
            flag(o.headless);
        else if (a == "--trace")
            flag(o.trace);
        else if (a == "--help" || a == "-h")
            flag(o.help);
        else if (a == "--script")
            takeValue(o.script, gotScript, "a script file");
        else if (a == "--data")
            takeValue(o.dataDir, gotData, "a folder");
        else if (a == "--save-dir")
            takeValue(o.saveDir, gotSave, "a folder");
        else if (a.rfind("-", 0) == 0)
            o.error = "unknown option " + a;
        else
            o.error = "unexpected argument " + a;
    }
    return o;
}

std::string usageText() {
    return "Usage: marrowdeep [--headless] [--script FILE] [--trace] [--data DIR] [--save-dir DIR] [--help]\n"
           "  --headless       no window and no sound device: the game runs from the boot on a\n"
           "                   simulated clock for 10 seconds, then exits\n"
           "  --script FILE    play a scenario script headless; exit 0 when every expectation held,\n"
           "                   1 when one failed, 2 when the script is wrong or cannot be read\n"
           "  --trace          print each scene switch, sound, channel change, save and load with\n"
           "                   the simulated time in ms\n"
           "  --data DIR       the assets folder (default: the game's own)\n"
           "  --save-dir DIR   where the save slot lives (default: the per-user preference folder;\n"
           "                   a fresh temporary folder for --script and --headless)\n"
           "  --help           print this text\n";
}

}  // namespace mw
