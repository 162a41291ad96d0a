// Every frame a player sees while the walkthrough plays the whole story, drawn without the
// art, can be read: laid out at the window's size and at a full screen's, no label, tap spot
// name or backdrop label lies over another text or under a box, each is whole, readable and
// split only between words, every caption on top keeps all its words, every box stands out
// from the one behind it and the hazards' colour is theirs alone (tests/sdl/ReadableText.h).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/Registration.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/TtfMeasure.h"
#include "tests/scenes/GameRun.h"
#include "tests/sdl/ReadableText.h"
#include "tests/support/StoryFrames.h"

namespace mw::test {
namespace {

// What the layout sees of a frame, a pixel at a time: frames that differ less look alike.
std::string shapeOf(const DrawList& frame) {
    std::ostringstream o;
    for (const auto& op : frame) {
        if (op.kind == DrawOp::Kind::Rect || op.kind == DrawOp::Kind::Line) continue;
        o << static_cast<int>(op.kind) << static_cast<int>(op.look) << op.colorSeed << "|" << op.label << "|" << op.text
          << "|" << std::lround(op.x) << "," << std::lround(op.y) << "," << std::lround(op.w * op.scaleX) << ","
          << std::lround(op.h * op.scaleY) << "," << std::lround(op.alpha * 4) << ";";
    }
    return o.str();
}

struct SceneTally {
    int frames = 0, failing = 0, problems = 0;
    std::set<std::string> states;
    std::string first;  // the first problem seen
};

class LabelSweep : public GameRunTest {};

TEST_F(LabelSweep, EveryFrameOfTheStoryCanBeReadWithoutTheArt) {
    TtfMeasure m(SdlConfig{}.fontPath);
    ASSERT_TRUE(m.font(20)) << "the labels' font is needed";
    const LayoutSpace sizes[] = {{480, 320, 960, 640}, {480, 320, 1280, 800}};
    const auto missing = [](const DrawOp&) { return true; };  // no art in the repository
    std::map<int, SceneTally> scenes;
    std::set<std::string> seen;
    std::set<std::pair<int, std::string>> states;
    long long framesChecked = 0;
    const std::string failure = testing_support::playStory(gameData(), dir_ / "play", [&](const auto& moment) {
        states.insert({moment.scene, moment.state});
        if (!seen.insert(std::to_string(moment.scene) + "#" + shapeOf(*moment.frame)).second) return;
        SceneTally& tally = scenes[moment.scene];
        tally.states.insert(moment.state);
        for (const LayoutSpace& space : sizes) {
            const FrameLayout layout = PlaceholderLayout::layOut(*moment.frame, space, m, missing);
            const auto found = readable::problems(*moment.frame, layout, space, m, &m);
            ++framesChecked;
            ++tally.frames;
            if (found.empty()) continue;
            ++tally.failing;
            tally.problems += static_cast<int>(found.size());
            if (tally.first.empty())
                tally.first = "line " + std::to_string(moment.line) + ", " + std::to_string(space.outputW) + "x" +
                              std::to_string(space.outputH) + ": " + found.front();
        }
    });
    ASSERT_TRUE(failure.empty()) << "the walkthrough itself fails:\n" << failure;
    std::ostringstream report;
    int failingScenes = 0;
    for (const auto& [id, t] : scenes) {
        if (t.failing == 0) continue;
        ++failingScenes;
        report << "scene " << id << " \"" << gameData().scenes.at(id).name << "\": " << t.failing << " of " << t.frames
               << " frames, " << t.problems << " problems; first: " << t.first << "\n";
    }
    RecordProperty("frames", static_cast<int>(framesChecked));
    RecordProperty("states", static_cast<int>(states.size()));
    EXPECT_EQ(failingScenes, 0) << failingScenes << " of " << scenes.size() << " scenes, " << states.size()
                                << " scene states, " << framesChecked << " frames laid out:\n"
                                << report.str();
    EXPECT_GT(scenes.size(), 60u);
    EXPECT_GT(states.size(), 150u);
}

}  // namespace
}  // namespace mw::test
