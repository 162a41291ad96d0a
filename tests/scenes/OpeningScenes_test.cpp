// The title menu and the opening credits on the game's own data, where a scenario cannot
// reach: a stored save slot, a 3-second fade-in into the menu, the cards the credits create.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/SaveStore.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

class OpeningTest : public EngineTest {
protected:
    void SetUp() override {
        registerGame();
        EngineTest::SetUp();
        engine_ = std::make_unique<Engine>(loadGameData(std::string(MW_SOURCE_DIR) + "/assets"), platform_.get());
        engine_->startUp(nullptr);
    }
    void tapActor(int n) {
        auto a = engine_->getActor(n);
        tapAt(a->getXCenter(), a->getYCenter());
    }
    void tapRegion(int n) {
        auto r = engine_->getRegion(n);
        tapAt(r->getXCenter(), r->getYCenter());
    }
};

TEST_F(OpeningTest, ContinueReturnsToTheSavedSceneWithEveryAttributeAsSaved) {
    engine_->startAt(22);
    engine_->setGameAttribute("Saved", Value(1));
    engine_->setGameAttribute("where am i", Value("Scene 4"));
    engine_->setGameAttribute("got key", Value(1));
    engine_->setGameAttribute("Come from left", Value(true));
    engine_->setGameAttribute("INTERNALGLOBALSCORE", Value(9.0));
    engine_->saveGame("mySave", {});
    const AttrMap saved = engine_->gameAttributes();
    // the game goes on after the save; none of it survives Continue
    engine_->setGameAttribute("got key", Value(0));
    engine_->setGameAttribute("INTERNALGLOBALSCORE", Value(12.0));
    engine_->switchNow(31);
    ms(50);
    tapActor(39);
    ms(1300);
    EXPECT_EQ(engine_->currentSceneId(), 22);
    for (const auto& [name, v] : saved) EXPECT_EQ(engine_->getGameAttribute(name), v) << name;
    EXPECT_TRUE(engine_->channels().channel(6).sound);
}

TEST_F(OpeningTest, ContinueWithASlotHoldingSavedZeroStaysOnTheMenu) {
    engine_->startAt(31);
    engine_->setGameAttribute("Saved", Value(0));
    engine_->setGameAttribute("where am i", Value("Scene 4"));
    engine_->saveGame("mySave", {});
    engine_->setGameAttribute("Saved", Value(1));  // loaded over by Continue
    ms(50);
    tapActor(39);
    ms(1500);
    EXPECT_EQ(engine_->currentSceneId(), 31);
    EXPECT_EQ(engine_->getGameAttribute("Saved"), Value(0));
    EXPECT_DOUBLE_EQ(engine_->getActor(41)->getY(), -100);
}

// The end credits lead to the menu with a 3-second fade-in; a choice made during it used to
// leave the menu without buttons and without a way on.
TEST_F(OpeningTest, AChoiceMadeDuringTheFadeInFromTheEndCreditsStillLeaves) {
    struct Case {
        bool newGame;
        int expected;
    };
    for (const Case& c : {Case{true, 110}, Case{false, 22}}) {
        engine_->startAt(1);
        engine_->setGameAttribute("Saved", Value(1));
        engine_->setGameAttribute("where am i", Value("Scene 4"));
        engine_->switchScene(31, createFadeOut(0), createFadeIn(3));
        ms(50);
        ASSERT_EQ(engine_->currentSceneId(), 31);
        if (c.newGame) {
            tapActor(38);
            tapRegion(3);
        } else {
            tapActor(39);
        }
        ms(1000);
        EXPECT_EQ(engine_->currentSceneId(), 31);
        EXPECT_FALSE(engine_->getActor(39)->isAlive());
        ms(3200);
        EXPECT_EQ(engine_->currentSceneId(), c.expected) << (c.newGame ? "yes" : "Continue");
        engine_.reset();
        engine_ = std::make_unique<Engine>(loadGameData(std::string(MW_SOURCE_DIR) + "/assets"), platform_.get());
        engine_->startUp(nullptr);
    }
}

TEST_F(OpeningTest, TheCreditCardsAppearAndSlideInTurn) {
    engine_->startAt(30);
    auto cardOf = [&](int type) -> ActorPtr {
        for (const auto& a : engine_->actors())
            if (a->isAlive() && a->getType()->id == type) return a;
        return nullptr;
    };
    struct Step {
        double atMs;
        int type;
        double x, y;
    };
    // where each card stands at a moment since the scene loaded
    const Step steps[] = {
        {3100, 206, 106, 118},  {6900, 206, 106, 118},  {7800, 206, -494, 236}, {8100, 204, 106, -210},
        {10100, 208, 150, 116}, {13900, 208, 150, 116}, {14800, 208, -450, 234}, {16100, 210, 143, 92},
        {20800, 210, -457, 210}, {21100, 533, 143, 92}, {24800, 533, -457, 210}, {24850, 204, 106, -210},
    };
    double now = 0;
    for (const Step& s : steps) {
        ms(s.atMs - now);
        now = s.atMs;
        auto card = cardOf(s.type);
        ASSERT_TRUE(card) << "type " << s.type << " at " << s.atMs;
        EXPECT_NEAR(card->getX(), s.x, 1) << "type " << s.type << " at " << s.atMs;
        EXPECT_NEAR(card->getY(), s.y, 1) << "type " << s.type << " at " << s.atMs;
    }
    EXPECT_EQ(engine_->currentSceneId(), 30);
    ms(400);
    EXPECT_EQ(engine_->currentSceneId(), 16);
}

}  // namespace
}  // namespace mw::test
