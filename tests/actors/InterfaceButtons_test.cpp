// The map, menu and sound buttons: each acts on the press itself.
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

TEST_F(SheetTest, MapButtonClicksAndOpensTheMap) {
    auto& e = start({place(1, type::MapButton, 202, 100)});
    e.input().pointerDown(240, 120);
    steps(1);
    EXPECT_EQ(playedCount(436), 1);
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 45);
}

TEST_F(SheetTest, MapButtonWithoutAMapSceneOnlyClicks) {
    auto& e = start({place(1, type::MapButton, 202, 100)}, "", [](GameData& d) { d.scenes.erase(45); });
    e.input().pointerDown(240, 120);
    steps(3);
    EXPECT_EQ(playedCount(436), 1);
    EXPECT_EQ(e.currentSceneId(), kTestScene);
    EXPECT_TRUE(Log::contains("no scene 45"));
}

TEST_F(SheetTest, MapButtonDuringAFadeClicksButStays) {
    auto& e = start({place(1, type::MapButton, 202, 100)});
    e.switchScene(kTestScene, createFadeOut(0), createFadeIn(2));  // a reload that fades in
    steps(2);
    ASSERT_TRUE(e.transitionRunning());
    e.input().pointerDown(240, 120);
    steps(2);
    EXPECT_EQ(playedCount(436), 1);
    EXPECT_EQ(e.currentSceneId(), kTestScene);
    EXPECT_FALSE(e.switchPending());
}

TEST_F(SheetTest, MenuButtonIsAnchoredAndReturnsToTheTitleMenu) {
    // The player at the far right pulls the camera there; the button stays where it is seen.
    auto& e = start({place(1, type::MenuButton, 400, 8), place(2, type::Player, 1200, 200)});
    auto button = e.getActor(1);
    EXPECT_TRUE(button->isAnchored());
    EXPECT_GT(e.screenX(), 0);
    e.input().pointerDown(432, 24);
    steps(2);
    EXPECT_EQ(e.currentSceneId(), 31);
}

TEST_F(SheetTest, SoundButtonPlaysItsSoundEachPress) {
    auto& e = start({place(1, type::SoundButton, 100, 100)});
    for (int i = 0; i < 2; ++i) {
        e.input().pointerDown(120, 120);
        steps(1);
        e.input().pointerUp(120, 120);
        steps(1);
    }
    const auto& played = e.channels().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].soundId, 365);
    EXPECT_EQ(played[1].soundId, 365);
    EXPECT_NE(played[0].channel, played[1].channel);  // the second overlaps the first
    EXPECT_EQ(e.currentSceneId(), kTestScene);
}

}  // namespace
}  // namespace mw::test
