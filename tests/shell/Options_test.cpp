/*
 * Runs parseOptions over tables of accepted and refused argument lists, told apart by whether the
 * returned error text is empty, and searches usageText for the option names.
 */
#include "shell/Options.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(Options, GoodCommandLines) {
    struct Row {
        std::vector<std::string> args;
        bool headless, trace, help;
        // An empty string means the option must come back empty, so each row also checks the
        // options it does not give.
        const char *script, *data, *save;
    } table[] = {
        {{}, false, false, false, "", "", ""},
        {{"--headless"}, true, false, false, "", "", ""},
        {{"--script", "a.scn", "--trace"}, false, true, false, "a.scn", "", ""},
        {{"--data", "d", "--save-dir", "s"}, false, false, false, "", "d", "s"},
        {{"--data=d", "--save-dir=s", "--script=x y.scn"}, false, false, false, "x y.scn", "d", "s"},
        {{"--help"}, false, false, true, "", "", ""},
        {{"-h"}, false, false, true, "", "", ""},
    };
    for (const auto& r : table) {
        Options o = parseOptions(r.args);
        // The row without arguments needs its own label, as args[0] would be out of range.
        SCOPED_TRACE(r.args.empty() ? "(none)" : r.args[0]);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.headless, r.headless);
        EXPECT_EQ(o.trace, r.trace);
        EXPECT_EQ(o.help, r.help);
        EXPECT_EQ(o.script, r.script);
        EXPECT_EQ(o.dataDir, r.data);
        EXPECT_EQ(o.saveDir, r.save);
    }
}

TEST(Options, WrongCommandLines) {
    // {"--script", "--trace"} must be refused, not read as a script named "--trace".
    std::vector<std::vector<std::string>> table = {
        {"--script"},
        {"--script", "--trace"},
        {"--data"},
        {"--data="},
        {"--save-dir"},
        {"--fullscreen"},
        {"-x"},
        {"game.scn"},
        {"--headless=yes"},
        {"--script", "a", "--script", "b"},
    };
    for (const auto& args : table) {
        // Three rows share the label "--script"; an empty row would break args[0].
        SCOPED_TRACE(args[0]);
        EXPECT_NE(parseOptions(args).error, "");
    }
}

TEST(Options, UsageNamesEveryOption) {
    std::string u = usageText();
    // The placeholders FILE and DIR are matched too, so rewording them in the usage text fails
    // here.
    for (const char* o : {"--headless", "--script FILE", "--trace", "--data DIR", "--save-dir DIR", "--help"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace mw
