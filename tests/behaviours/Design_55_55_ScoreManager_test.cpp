/*
 * Talks to the score behaviour through its scene blocks and checks three places where the score
 * shows up: the block's answer, the game attribute that carries it between scenes, and the text
 * drawn each frame. The attribute is read when the behaviour starts and written when the score
 * changes, so the order of start, change and scene switch matters in these tests.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/Design_55_55_ScoreManager.h"

namespace mw::btest {

class ScoreManager : public BehaviourTest {
protected:
    Value score() { return engine_->sayToScene("Score Manager", "_customBlock_GetScore", Value()); }
    Design_55_55_ScoreManager& sm() { return ofScene<Design_55_55_ScoreManager>("Score Manager"); }
};

TEST_F(ScoreManager, TheStepOutlivesTheSceneOnlyWhenPersistent) {
    for (bool persistent : {true, false}) {
        SCOPED_TRACE(persistent);
        // Fresh data for each pass, or the second would also hold the scene behaviours and the
        // flag of the first.
        data_ = behaviourData();
        const std::string on = persistent ? "true" : "false";
        sceneBehaviour("Score Manager", {{"Persistent?", on}}, 1);
        sceneBehaviour("Score Manager", {{"Persistent?", on}}, 2);
        Engine& e = start(1);
        EXPECT_TRUE(e.getGameAttribute("INTERNALGLOBALSCORE").isNone());  // unset until the first change
        e.sayToScene("Score Manager", "_customBlock_SetScore", args({Value(7)}));
        e.sayToScene("Score Manager", "_customBlock_IncrementScore", args({Value(2)}));
        EXPECT_EQ(score().numeric(), 9);
        e.switchNow(2);
        // 7 + 2 = 9 reaches scene 2 when persistent. Otherwise the new scene starts from 0 and the
        // attribute is none again.
        EXPECT_EQ(score().numeric(), persistent ? 9 : 0);
        EXPECT_EQ(e.getGameAttribute("INTERNALGLOBALSCORE").isNone(), !persistent);
    }
}

TEST_F(ScoreManager, NewGameStoresZeroAndAnEmptyListAddsNothingButStores) {
    sceneBehaviour("Score Manager", {{"Persistent?", "true"}});
    Engine& e = start();
    e.setGameAttribute("INTERNALGLOBALSCORE", Value(4.0));
    // The 4 was written after the start, so the behaviour does not know it: its own score of 0,
    // with nothing added, overwrites the attribute.
    e.sayToScene("Score Manager", "_customBlock_IncrementScore", args({}));
    EXPECT_TRUE(e.getGameAttribute("INTERNALGLOBALSCORE") == Value(0));
    e.sayToScene("Score Manager", "_customBlock_IncrementScore", args({Value("12abc")}));
    e.sayToScene("Score Manager", "_customBlock_DecrementScore", args({Value(2)}));
    // The leading number of "12abc" counts, so 0 + 12 - 2 = 10.
    EXPECT_TRUE(e.getGameAttribute("INTERNALGLOBALSCORE") == Value(10));
    e.sayToScene("Score Manager", "_customBlock_SetScore", args({Value(0)}));
    EXPECT_EQ(e.getGameAttribute("INTERNALGLOBALSCORE").kind(), ValueKind::Int);
    EXPECT_TRUE(e.getGameAttribute("INTERNALGLOBALSCORE") == Value(0));
}

TEST_F(ScoreManager, ASavedStepIsReadBackAsItsNumber) {
    struct Case {
        Value stored;
        double score;
        Value after;  // the attribute once init has run
    };
    // The kind is checked as well as the value, since a readable saved score must keep its form:
    // the text "12" counts as 12 but stays text.
    const Case cases[] = {
        {Value("12"), 12, Value("12")},   // kept as text until the next change
        {Value("abc"), 0, Value(0)},      // no number: replaced by 0
        {Value(7.0), 7, Value(7.0)},
        {Value(true), 1, Value(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.text());
        data_ = behaviourData();
        data_.attributes.push_back({"INTERNALGLOBALSCORE", AttrKind::Any, c.stored});
        sceneBehaviour("Score Manager", {{"Persistent?", "true"}});
        Engine& e = start();
        EXPECT_EQ(score().numeric(), c.score);
        EXPECT_EQ(e.getGameAttribute("INTERNALGLOBALSCORE").kind(), c.after.kind());
        EXPECT_TRUE(e.getGameAttribute("INTERNALGLOBALSCORE") == c.after);
    }
    // The message comes from the "abc" case, the one value here that holds no number.
    EXPECT_TRUE(Log::contains("not a number; reset to 0"));
}

TEST_F(ScoreManager, TheDrawnScoreIsPaddedToMinimumDigitsCharacters) {
    struct Case {
        double digits, score;
        const char* text;
    };
    // Zeros go in front until the text has the minimum number of characters, and the sign and the
    // point count too. So 2.5 already fills three, while -5 has two and becomes "0-5". A minimum
    // of 0 or less adds nothing, and the null text marks the case whose length is capped.
    const Case cases[] = {{3, 5, "005"}, {3, 123, "123"}, {3, 1234, "1234"}, {3, 2.5, "2.5"},
                          {3, -5, "0-5"}, {0, 5, "5"},    {-2, 5, "5"},      {1e300, 5, nullptr}};
    sceneBehaviour("Score Manager", {{"X Offset", "10.7"}, {"Y Offset", "20"}, {"Score Font", "23"}});
    Engine& e = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // Set on the running behaviour, so the minimum must be read at drawing time and not just
        // at the start.
        sm()._MinimumDigits = c.digits;
        e.sayToScene("Score Manager", "_customBlock_SetScore", args({Value(c.score)}));
        steps(1);
        const DrawOp* text = nullptr;
        for (const auto& op : e.lastFrame())
            if (op.kind == DrawOp::Kind::Text) text = &op;
        ASSERT_TRUE(text);
        if (c.text) EXPECT_EQ(text->text, c.text);
        else EXPECT_EQ(text->text.size(), static_cast<size_t>(Design_55_55_ScoreManager::kMaxPaddedLength));
        // The offset 10.7 loses its fraction when drawn.
        EXPECT_EQ(text->x, 10);
        EXPECT_EQ(text->y, 20);
        EXPECT_EQ(text->font, 23);
    }
    // A double of this size cannot hold a difference of 3, so this equals 1e300. The cap applies
    // to the drawn text, while the field keeps the huge figure.
    EXPECT_EQ(sm()._CurrentLength, 1e300 - 3);
}

TEST_F(ScoreManager, DisabledItDrawsNothing) {
    sceneBehaviour("Score Manager", {}, 1, false);
    Engine& e = start();
    steps(1);
    for (const auto& op : e.lastFrame()) EXPECT_NE(op.kind, DrawOp::Kind::Text);
    // A disabled behaviour does not answer its blocks either: the score comes back as null, not 0.
    EXPECT_TRUE(score().isNull());
}

}  // namespace mw::btest
