// The route the save sweep plays: the game's own reads clean, and a rule that would do what
// no player can (place an actor, jump to a scene, set an attribute) is refused.
#include "tests/reliability/StoryRoute.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mw::reliability {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Parses rule text held in a string under the source name "r", so an error on its second line
// begins with "r:2: ".
Route read(const std::string& text) {
    std::istringstream in(text);
    return readRoute(in, "r");
}

TEST(StoryRoute, TheGamesOwnReadsClean) {
    std::ifstream in(MW_SOURCE_DIR "/tests/reliability/story_route.txt");
    ASSERT_TRUE(in.is_open());
    Route r = readRoute(in, "story_route.txt");
    EXPECT_THAT(r.errors, IsEmpty());
    // An empty error list would also hold for a file from which nothing was read, so the number of
    // rules is checked too.
    EXPECT_GT(r.rules.size(), 100u);
}

// Commas part the conditions and semicolons the actions, and a trailing # comment belongs to
// neither. An empty middle column gives a rule with no conditions.
TEST(StoryRoute, ReadsScenesConditionsAndActions) {
    Route r = read("# the car\n"
                   "33 | attr \"is dog there\" = 1, step 10-14 | tap region 1; wait 50   # hide\n"
                   "33 |  | walk left until attr \"Dog Run\" = 1\n"
                   "64 | not time 540 | wait until time 540; tilt 0 0.2\n");
    ASSERT_THAT(r.errors, IsEmpty());
    // The checks below index the rules, so a wrong count has to stop the test here.
    ASSERT_EQ(r.rules.size(), 3u);
    EXPECT_EQ(r.rules[0].scene, 33);
    EXPECT_EQ(r.rules[0].line, 2);
    EXPECT_THAT(r.rules[0].when, ElementsAre("attr \"is dog there\" = 1", "step 10-14"));
    EXPECT_THAT(r.rules[0].actions, ElementsAre("tap region 1", "wait 50"));
    EXPECT_THAT(r.rules[1].when, IsEmpty());
    EXPECT_THAT(r.rules[2].actions, ElementsAre("wait until time 540", "tilt 0 0.2"));
}

// Each wrong line comes second, after a rule that is right. That shows at once that the error
// carries the right line number, that one bad line gives exactly one error, and that the good rule
// before it is kept.
TEST(StoryRoute, RefusesWhatNoPlayerDoes) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"33 | | place actor 1 region 1", "not a player's input"},
        {"33 | | scene 34", "not a player's input"},
        {"33 | | set \"Dog Run\" = 1", "not a player's input"},
        {"33 | | expect scene 33", "not a player's input"},
        {"33 | | walk up", "a walk goes left or right"},
        {"33 | | walk left until nothing much", "not a condition"},
        {"33 | | wait until later", "not a condition"},
        {"33 | step ten | tap region 1", "not a condition: step ten"},
        {"33 | tap region 1", "a rule is SCENE | CONDITIONS | ACTIONS"},
        {"car | | tap region 1", "no scene number: car"},
        {"33 | | ", "no action"},
        {"33 | | jump", "jump"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Route r = read(std::string("31 | | tap actor 39\n") + c.line + "\n");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_THAT(r.errors[0], HasSubstr("r:2: "));
        EXPECT_THAT(r.errors[0], HasSubstr(c.why));
        EXPECT_EQ(r.rules.size(), 1u);  // the wrong rule is left out
    }
}

}  // namespace
}  // namespace mw::reliability
