// Labels fit their box by whole words: wrapped at spaces, made smaller, then shortened after a
// word with an ellipsis, never split inside a word.
#include "platform/sdl/TextFit.h"

#include <gtest/gtest.h>

#include "tests/sdl/FixedMeasure.h"

namespace mw {
namespace {

using Lines = std::vector<std::string>;
// Kept as a std::string so that each expected line can be written as a literal + E, as in
// "Something" + E.
const std::string E = kEllipsis;

// The expected lines can be worked out by hand. "Something left" is 14 characters, 70 wide at 10
// px, so it fits a width of 75, while " on" would make it 85 and moves to the next line. At 6 px
// those same 14 characters take all 42 of a 42 wide box, so the ellipsis has no room there and
// only "Something" stays before it.
TEST(TextFit, WrapsAtWordsShrinksThenShortensAfterAWord) {
    const FixedMeasure m;  // a character is px/2 wide, a line px+2 tall
    const struct {
        const char* what;
        std::string text;
        int w, h;
        bool mayShorten;
        Lines lines;  // empty: nothing fits
        int px;
        bool shortened;
    } rows[] = {
        {"one line at the largest size", "Motel key", 100, 20, true, {"Motel key"}, 10, false},
        {"wrapped at a space, not inside a word", "Something left on the table", 75, 40, true,
         {"Something left", "on the table"}, 10, false},
        {"smaller before shorter", "Suitcase lock", 40, 12, true, {"Suitcase lock"}, 6, false},
        {"the smallest size shortened after a whole word", "Something left on the table", 42, 8, true,
         {"Something" + E}, 6, true},
        {"as many words as fit before the ellipsis", "Something left on the table", 60, 8, true,
         {"Something left on" + E}, 6, true},
        {"over two lines, the ellipsis on the last", "Something left on the table", 30, 16, true,
         {"Something", "left on" + E}, 6, true},
        {"a word longer than the box is never split", "Tumbleweed", 25, 40, true, {}, 0, false},
        {"a long word later in the label ends it", "A Tumbleweed rolls", 25, 40, true, {"A" + E}, 6, true},
        {"the game's words are whole or not at all", "Something left on the table", 42, 8, false, {}, 0, false},
        {"no line fits the height", "Key", 100, 7, true, {}, 0, false},
        {"nothing but spaces", "   ", 100, 40, true, {}, 0, false},
        {"spaces between words count once", "  Motel   key ", 100, 20, true, {"Motel key"}, 10, false},
    };
    for (const auto& r : rows) {
        const FittedText f = fitText(r.text, r.w, r.h, 10, 6, m, r.mayShorten);
        EXPECT_EQ(f.lines, r.lines) << r.what;
        // When nothing fits, the result has no lines and fits() is false. The row's px of 0 is
        // only a filler that is not compared, so the size checks below are skipped.
        if (r.lines.empty()) {
            EXPECT_FALSE(f.fits()) << r.what;
            continue;
        }
        EXPECT_EQ(f.px, r.px) << r.what;
        EXPECT_EQ(f.shortened, r.shortened) << r.what;
        EXPECT_LE(f.w, r.w) << r.what;
        EXPECT_LE(f.h, r.h) << r.what;
        // The height has no extra gap between lines: two lines at 6 px are 2 * 8 = 16, which just
        // fills the 30 by 16 row.
        EXPECT_EQ(f.h, static_cast<int>(f.lines.size()) * m.lineHeight(f.px)) << r.what;
    }
}

TEST(TextFit, WordsAreSplitAtAnyWhitespace) {
    EXPECT_EQ(wordsOf("Walk\tleft\nnow  please"), (Lines{"Walk", "left", "now", "please"}));
    EXPECT_TRUE(wordsOf(" \n\t").empty());
}

}  // namespace
}  // namespace mw
