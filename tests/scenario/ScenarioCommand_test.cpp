// The scenario language: every command form, pointer targets, values, comments and the
// errors of lines that fit no form.
#include "scenario/ScenarioCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mw {
namespace {

using Op = ScenarioCommand::Op;
using Kind = ScenarioTarget::Kind;

// One line and the fields it must parse into. A row names only the fields its form fills; the rest
// keep the defaults here and are compared as well, so a parser that writes a number into the wrong
// field fails.
struct GoodLine {
    const char* line;
    Op op;
    // The first number is the scene, actor, region or channel the command is about. The second is
    // the region an actor is placed on or the sound a channel plays; "expect played 436" has no
    // first number, so it leaves n at 0 and puts 436 in m.
    int n = 0, m = 0;
    // Coordinates, but also the milliseconds of a wait and the volume or level of a channel, which
    // go in x. A check of a single axis sets both: "expect actor 3 x 12" gives x = 12 and y = 12,
    // and the op tells which one counts.
    double x = 0, y = 0;
    const char* name = "";
};

// The value after an equals sign or a score is not compared here; ValuesKeepTheirKind looks at
// values.
TEST(ScenarioParse, EveryCommandForm) {
    const GoodLine table[] = {
        {"boot", Op::Boot},
        {"scene 31", Op::Scene, 31},
        {"set \"Saved\" = 1", Op::Set, 0, 0, 0, 0, "Saved"},
        {"set \"where am i\"=\"Motel\"", Op::Set, 0, 0, 0, 0, "where am i"},
        {"wait 4000", Op::Wait, 0, 0, 4000},
        {"wait 2.5", Op::Wait, 0, 0, 2.5},
        {"release", Op::Release},
        {"key down \"left\"", Op::KeyDown, 0, 0, 0, 0, "left"},
        {"key up \"dog run\"", Op::KeyUp, 0, 0, 0, 0, "dog run"},
        {"tilt -0.5 1", Op::Tilt, 0, 0, -0.5, 1},
        {"place actor 36 region 2", Op::PlaceOnRegion, 36, 2},
        {"place actor 36 100 -20.5", Op::PlaceAt, 36, 0, 100, -20.5},
        {"expect scene 1", Op::ExpectScene, 1},
        {"expect attr \"got key\" unset", Op::ExpectAttrUnset, 0, 0, 0, 0, "got key"},
        {"expect score 4", Op::ExpectScore},
        {"expect actor 3 at 12 9", Op::ExpectActorAt, 3, 0, 12, 9},
        {"expect actor 3 x 12", Op::ExpectActorX, 3, 0, 12, 12},
        {"expect actor 3 y -243", Op::ExpectActorY, 3, 0, -243, -243},
        {"expect actor 3 gone", Op::ExpectActorGone, 3},
        {"expect region 4 at 5000 0", Op::ExpectRegionAt, 4, 0, 5000, 0},
        {"expect channel 6 playing 676", Op::ExpectChannelPlaying, 6, 676},
        {"expect channel 25 silent", Op::ExpectChannelSilent, 25},
        {"expect channel 6 volume 0.5", Op::ExpectChannelVolume, 6, 0, 0.5},
        {"expect channel 6 level 1", Op::ExpectChannelLevel, 6, 0, 1},
        {"expect played 436", Op::ExpectPlayed, 0, 436},
        {"expect saved \"Saved\" = 1", Op::ExpectSaved, 0, 0, 0, 0, "Saved"},
        {"expect saved \"hit\" unset", Op::ExpectSavedUnset, 0, 0, 0, 0, "hit"},
        {"expect log \"no such scene\"", Op::ExpectLog, 0, 0, 0, 0, "no such scene"},
        {"dump", Op::Dump},
        {"  expect scene 3   # after the cut", Op::ExpectScene, 3},
    };
    for (const auto& g : table) {
        SCOPED_TRACE(g.line);
        ParsedLine p = parseScenarioLine(g.line);
        // A line that did not parse has no command worth comparing, so the row ends here with the
        // parser's own error.
        ASSERT_EQ(p.kind, ParsedLine::Kind::Command) << p.error;
        const auto& c = p.command;
        EXPECT_EQ(c.op, g.op);
        EXPECT_EQ(c.n, g.n);
        EXPECT_EQ(c.m, g.m);
        EXPECT_DOUBLE_EQ(c.x, g.x);
        EXPECT_DOUBLE_EQ(c.y, g.y);
        EXPECT_EQ(c.name, g.name);
    }
}

// A pointer command takes a region, an actor or a bare point. The number stays 0 for a point, and
// the coordinates stay 0 for a region or an actor, since parsing knows nothing of where those are.
TEST(ScenarioParse, PointerTargets) {
    struct Row {
        const char* line;
        Op op;
        Kind kind;
        int n;
        double x, y;
    } table[] = {
        {"move region 2", Op::Move, Kind::Region, 2, 0, 0},
        {"press actor 36", Op::Press, Kind::Actor, 36, 0, 0},
        {"tap 240 160", Op::Tap, Kind::Point, 0, 240, 160},
        {"touch 10.5 -3", Op::Touch, Kind::Point, 0, 10.5, -3},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.line);
        ParsedLine p = parseScenarioLine(r.line);
        ASSERT_EQ(p.kind, ParsedLine::Kind::Command) << p.error;
        EXPECT_EQ(p.command.op, r.op);
        EXPECT_EQ(p.command.target.kind, r.kind);
        EXPECT_EQ(p.command.target.n, r.n);
        EXPECT_DOUBLE_EQ(p.command.target.x, r.x);
        EXPECT_DOUBLE_EQ(p.command.target.y, r.y);
    }
}

// The way a value is written decides its kind: quotes make it text even when it reads true, a
// whole number is an Int and one with a decimal point a Number. Inside quotes a # starts no
// comment, and a backslash lets a quote stand in the text.
TEST(ScenarioParse, ValuesKeepTheirKind) {
    struct Row {
        const char* line;
        ValueKind kind;
        const char* text;
    } table[] = {
        {"set \"a\" = true", ValueKind::Bool, "true"},
        {"set \"a\" = false", ValueKind::Bool, "false"},
        {"set \"a\" = -3", ValueKind::Int, "-3"},
        {"set \"a\" = 3.5", ValueKind::Number, "3.5"},
        {"set \"a\" = .25", ValueKind::Number, "0.25"},
        {"set \"a\" = \"Durby # 1\"", ValueKind::Text, "Durby # 1"},
        {"set \"a\" = \"say \\\"hi\\\"\"", ValueKind::Text, "say \"hi\""},
        {"set \"a\" = \"\"", ValueKind::Text, ""},
        {"expect attr \"a\" = \"true\"", ValueKind::Text, "true"},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.line);
        ParsedLine p = parseScenarioLine(r.line);
        ASSERT_EQ(p.kind, ParsedLine::Kind::Command) << p.error;
        EXPECT_EQ(p.command.value.kind(), r.kind);
        // The text is the value's own, not the script's spelling: .25 comes back as 0.25, and
        // quotes and backslashes are gone.
        EXPECT_EQ(p.command.value.text(), r.text);
    }
}

// A lone carriage return is what an empty line of a file with CRLF endings leaves, so it has to
// count as blank too.
TEST(ScenarioParse, BlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "# a note", "   # indented note", "\r"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(parseScenarioLine(line).kind, ParsedLine::Kind::Blank);
    }
}

// The text has its outer spaces and its comment removed, while a # between quotes is part of the
// command.
TEST(ScenarioParse, CommandTextLeavesOutTheComment) {
    EXPECT_EQ(parseScenarioLine("  expect scene 3   # after the cut").command.text, "expect scene 3");
    EXPECT_EQ(parseScenarioLine("expect log \"a # b\" # note").command.text, "expect log \"a # b\"");
}

// Near misses of the real forms: wrong case, missing or surplus words, a number too large for an
// int, a fraction where a whole number belongs, a negative or exponent wait, an unclosed quote.
// None may pass as a command or as a blank line, and each has to come with a message.
TEST(ScenarioParse, WrongLines) {
    const char* table[] = {
        "jump",
        "Boot",
        "boot now",
        "scene",
        "scene Map",
        "scene 3.5",
        "scene 99999999999",
        "set Saved = 1",
        "set \"Saved\" 1",
        "set \"Saved\" =",
        "set \"Saved\" = yes",
        "set \"Saved\" = 1 2",
        "wait",
        "wait -5",
        "wait 1e3",
        "wait soon",
        "move",
        "move region",
        "move region two",
        "move 10",
        "tap actor \"3\"",
        "press 1 2 3",
        "release now",
        "key \"left\"",
        "key down left",
        "key sideways \"left\"",
        "tilt 1",
        "place actor 3",
        "place actor 3 region",
        "place region 3 10 10",
        "expect",
        "expect weather",
        "expect scene",
        "expect attr \"a\"",
        "expect attr \"a\" == 1",
        "expect attr a = 1",
        "expect score",
        "expect score \"four\"",
        "expect actor 3",
        "expect actor 3 at 1",
        "expect actor 3 z 1",
        "expect region 3 10 10",
        "expect channel 6",
        "expect channel 6 playing",
        "expect channel 6 loud",
        "expect played",
        "expect saved \"a\"",
        "expect log nothing",
        "expect log \"open",
        "dump all",
        "\"boot\"",
    };
    for (const char* line : table) {
        SCOPED_TRACE(line);
        ParsedLine p = parseScenarioLine(line);
        EXPECT_EQ(p.kind, ParsedLine::Kind::Error);
        EXPECT_FALSE(p.error.empty());
    }
}

}  // namespace
}  // namespace mw
