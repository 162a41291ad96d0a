// Scripts: the numeric reading, the enabled check on what init registers, attribute writes
// by field name.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

TEST_F(EngineTest, AsNumber) {
    auto& e = start(1);
    Script s(&e);
    EXPECT_EQ(s.asNumber(Value()), 0);
    EXPECT_EQ(s.asNumber(Value(true)), 1);
    EXPECT_EQ(s.asNumber(Value("3.5")), 3.5);
    EXPECT_TRUE(std::isnan(s.asNumber(Value("abc"))));
    EXPECT_EQ(s.asNumber(Value(e.getActor(10))), 0);
    EXPECT_TRUE(Log::contains(" is not a number!"));
}

TEST_F(EngineTest, EnabledCheckGatesWhatInitRegisteredOnly) {
    int inInit = 0, inBody = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenUpdatedListener(nullptr, [&](double) { ++inInit; });
        s.addMousePressedListener([&s, &inBody] { s.runLater(10, [&inBody] { ++inBody; }); });
    });
    auto sheet = e.sceneBehavior(sheet_);
    ASSERT_TRUE(sheet);
    steps(3);
    EXPECT_EQ(inInit, 3);
    e.input().pointerDown(400, 300);
    steps(1);  // the press starts a timer inside a body
    sheet->enabled = false;
    steps(3);
    EXPECT_EQ(inInit, 4);
    EXPECT_EQ(inBody, 1);  // a timer made inside a body still fires
    sheet->enabled = true;
    steps(1);
    EXPECT_EQ(inInit, 5);
}

TEST_F(EngineTest, AttributeWritesByFieldName) {
    auto& e = start(1);
    auto s = std::dynamic_pointer_cast<Counter>(e.sceneBehavior("Counter")->script);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->setAttribute("_Count", Value("4.5x")));
    EXPECT_EQ(s->count, 4.5);
    EXPECT_TRUE(s->setAttribute("_Count", Value()));
    EXPECT_EQ(s->count, 0);
    EXPECT_TRUE(s->setAttribute("_Name", Value(3)));
    EXPECT_EQ(s->name, "3");
    EXPECT_FALSE(s->setAttribute("wrapper", Value(1)));  // not a declared attribute
    EXPECT_EQ(s->toInternalName("Count"), "_Count");
    EXPECT_EQ(s->toInternalName("Unmapped"), "Unmapped");
}

}  // namespace
}  // namespace mw::test
