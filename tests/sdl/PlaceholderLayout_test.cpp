// The text the window adds to frames drawn without the art, laid out on small frames where
// each rule can fail: the caption on top of a note, a tap spot under a piece, the scene's
// label beside the walking buttons, labels too long for their boxes, tones and the hazards'
// red, the game's own text, hidden pieces, and the order the tap spots are drawn in.
#include "platform/sdl/PlaceholderLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/sdl/FixedMeasure.h"
#include "tests/sdl/ReadableText.h"

namespace mw {
namespace {

// A 480 x 320 stage in a 960 x 640 window: one stage pixel is two window pixels each way, the
// factor stage() and the bare "* 2" below rely on.
const LayoutSpace kWindow{480, 320, 960, 640};

// The seed goes into both the path and colorSeed, so a test can work out the fill it expects from
// the same number.
DrawOp image(double x, double y, double w, double h, int seed, const std::string& label, Look look = Look::Piece) {
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.path = "graphics/1x/sprite-" + std::to_string(seed) + "-0.png";
    op.label = label;
    op.colorSeed = seed;
    op.look = look;
    op.x = x, op.y = y, op.w = w, op.h = h;
    return op;
}
// It covers the whole stage and comes first in every frame here, so it is op 0 and the pieces
// count from 1 in the order they are listed.
DrawOp backdrop(const std::string& label, int seed = 239) { return image(0, 0, 480, 320, seed, label); }
DrawOp hint(double x, double y, double w, double h, const std::string& label) {
    DrawOp op;
    op.kind = DrawOp::Kind::Hint;
    op.label = label;
    op.x = x, op.y = y, op.w = w, op.h = h;
    return op;
}
// No width or height is set: the room the text takes comes from FrameMeasure::gameText. The colour
// is opaque black, which the contrast check further down compares with.
DrawOp gameText(double x, double y, const std::string& text) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.text = text;
    op.x = x, op.y = y;
    op.color = 0x000000ff;
    return op;
}

class Layout : public ::testing::Test {
protected:
    // Keeps a copy of the frame, because readable() and the tests that look into frame_ must see
    // the frame the layout was made from. Call it before readable(); artMissing gives the same
    // answer for every op.
    FrameLayout layOut(const DrawList& frame, bool artMissing = true) {
        frame_ = frame;
        return PlaceholderLayout::layOut(frame_, kWindow, m_, [artMissing](const DrawOp&) { return artMissing; });
    }
    // The text of the op, if it has one.
    static const LaidText* textOf(const FrameLayout& l, size_t op) {
        // A text names its op by the index in the frame, not by its place in the drawing order.
        // The pointer leads into l.texts, so it holds only as long as that layout does.
        for (const auto& t : l.texts)
            if (t.op == op) return &t;
        return nullptr;
    }
    ::testing::AssertionResult readable(const FrameLayout& l) {
        const auto found = readable::problems(frame_, l, kWindow, m_, &m_);
        if (found.empty()) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        for (const auto& f : found) failure << f << "\n";
        return failure;
    }
    // Stage coordinates turned into window pixels, the unit of the laid-out areas: stage(56, 9,
    // 368, 80) is 736 x 160 at (112, 18).
    static Rect stage(double x, double y, double w, double h) {
        return Rect{static_cast<float>(x * 2), static_cast<float>(y * 2), static_cast<float>(w * 2), static_cast<float>(h * 2)};
    }
    FixedMeasure m_;
    DrawList frame_;
};

TEST_F(Layout, TheCaptionOnTopOfANoteKeepsAllItsWordsOnAPlateOfItsOwn) {
    const std::string note = "Objective: get the crow away from the office window",
                      caption = "Something moved up at that window, something dark and quick";
    // The note spans x 12 to 172 and the caption 56 to 424, both from y 9, so the caption covers
    // most of the note.
    const auto l = layOut({backdrop("Durby: the office building"), image(12, 9, 160, 32, 470, note, Look::Words),
                           image(56, 9, 368, 80, 338, caption, Look::Words)});
    const LaidText* top = textOf(l, 2);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->role, LaidText::Role::Words);
    EXPECT_TRUE(top->plate);
    EXPECT_FALSE(top->shortened);
    EXPECT_TRUE(readable::wholeWords(*top));
    EXPECT_TRUE(stage(56, 9, 368, 80).contains(top->area)) << "where the caption is";
    EXPECT_FALSE(l.boxes[1].drawBox || l.boxes[2].drawBox) << "the game's words show as their plates alone";
    // The note may lose its text altogether; if it keeps one, that must stay out from under the
    // caption's.
    if (const LaidText* under = textOf(l, 1)) {
        EXPECT_FALSE(under->area.overlaps(top->area));
    }
    EXPECT_TRUE(readable(l));
}

// The piece leaves free a rim of the spot 8 stage pixels wide at the sides, 11 above and 10 below,
// so a name set in the middle of the spot would run into the piece.
TEST_F(Layout, ATapSpotsNameAvoidsTheBoxesAboveIt) {
    // as the engine lists them: the spot after the piece that lies over it
    const auto l = layOut({backdrop("Motel room"), image(330, 150, 36, 30, 640, "Something left on the table"),
                           hint(322, 139, 52, 51, "Table"), hint(100, 60, 120, 80, "Window")});
    // Ops 2 and 3 are the tap spots: they move ahead of piece 1 when drawn, while textOf() and
    // boxes still go by the indexes of the frame.
    EXPECT_EQ(l.order, (std::vector<size_t>{0, 2, 3, 1})) << "tap spots just above their backdrop";
    const LaidText* table = textOf(l, 2);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->role, LaidText::Role::Name);
    EXPECT_TRUE(table->plate);
    EXPECT_FALSE(table->area.overlaps(stage(330, 150, 36, 30)));
    ASSERT_TRUE(textOf(l, 3));
    EXPECT_TRUE(stage(100, 60, 120, 80).contains(textOf(l, 3)->area)) << "a free spot keeps its name inside";
    EXPECT_TRUE(readable(l));
}

TEST_F(Layout, TheScenesLabelKeepsClearOfTheWalkingButtonsAndTheScore) {
    const auto l = layOut({backdrop("Durby: the office building"), image(8, 262, 56, 56, 690, "Walk left"),
                           image(416, 262, 56, 56, 692, "Walk right"), gameText(0, 0, "3")});
    const LaidText* name = textOf(l, 0);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->role, LaidText::Role::SceneLabel);
    EXPECT_FALSE(name->shortened);
    EXPECT_FALSE(name->area.overlaps(stage(8, 262, 56, 56)));
    // In window pixels the label must end at 400 or lower of 640 and start no further right than
    // 200 of 960. The left button takes x 16 to 128 and y 524 to 636, so the label has to go
    // beside or above it.
    EXPECT_GE(name->area.bottom(), 200 * 2) << "at the bottom of the screen";
    EXPECT_LE(name->area.x, 100 * 2) << "towards the left";
    EXPECT_TRUE(readable(l));
}

// The long label's widest word has 9 characters, 76 pixels at size 17. A 40 x 40 box is 80 x 80 in
// the window and, margins aside, holds four such lines of 19 pixels; a 40 x 20 box holds two, so
// words must go. "Tumbleweed" is five times its size wide and would fit the 64 pixels of its box
// only at size 12 or less.
TEST_F(Layout, LabelsShortenAtAWordOrGoBesideTheirBoxNeverSplitting) {
    const struct {
        const char* what;
        double w, h;
        std::string label;
        LaidText::Role role;
        bool shortened;
    } rows[] = {
        {"wrapped over four lines", 40, 40, "Something lying on the pavement", LaidText::Role::Label, false},
        {"two lines: shortened after a word", 40, 20, "Something lying on the pavement", LaidText::Role::Label, true},
        {"a word wider than its box: beside it", 32, 32, "Tumbleweed", LaidText::Role::Tag, false},
        {"short: at full size", 20, 20, "Key", LaidText::Role::Label, false},
    };
    for (const auto& r : rows) {
        const auto l = layOut({backdrop("Shop street"), image(200, 100, r.w, r.h, 649, r.label)});
        const LaidText* t = textOf(l, 1);
        ASSERT_TRUE(t) << r.what;
        EXPECT_EQ(t->role, r.role) << r.what;
        EXPECT_EQ(t->shortened, r.shortened) << r.what;
        EXPECT_TRUE(readable::wholeWords(*t)) << r.what;
        // A label has to lie within its box, while a tag stands outside on whatever is drawn
        // there, so it needs a plate.
        if (r.role == LaidText::Role::Label) {
            EXPECT_TRUE(stage(200, 100, r.w, r.h).contains(t->area)) << r.what;
        } else {
            EXPECT_TRUE(t->plate) << r.what;
        }
        EXPECT_TRUE(readable(l)) << r.what;
    }
}

TEST_F(Layout, APieceOverADeepPieceTurnsLightAndEveryHazardIsTheOneRed) {
    // "You" lies wholly inside the dog's box, and "The dog" reaches just 2 stage pixels below the
    // cloud, so each is seen against the deep fill behind it.
    const auto l = layOut({backdrop("Long street"), image(100, 100, 100, 100, 684, "Stray dog"),
                           image(120, 110, 32, 80, 0, "You"), image(290, 190, 96, 48, 706, "Cloud"),
                           image(300, 200, 64, 40, 626, "The dog", Look::Hazard),
                           image(20, 20, 32, 32, 351, "Obstacle", Look::Hazard)});
    EXPECT_EQ(l.boxes[1].fill, palette::fill(684, Tone::Deep));
    EXPECT_EQ(l.boxes[2].fill, palette::fill(0, Tone::Light)) << "in front of a deep box";
    EXPECT_EQ(l.boxes[3].fill, palette::fill(706, Tone::Deep));
    // Seeds 626 and 351 differ, yet both hazards must get the same red: the look decides here, not
    // the seed.
    EXPECT_EQ(l.boxes[4].fill, palette::hazard()) << "over a cloud";
    EXPECT_EQ(l.boxes[5].fill, palette::hazard()) << "over the backdrop";
    EXPECT_GE(l.boxes[4].edgeWidth, 2) << "framed, to stand out from the cloud";
    EXPECT_TRUE(readable(l));
}

TEST_F(Layout, TheGamesOwnTextGetsAPlateWhereItWouldNotStandOut) {
    const auto l = layOut({backdrop("Room"), image(0, 0, 100, 50, 15, "Screen band"), gameText(2, 2, "16"),
                           gameText(300, 2, "16")});
    // Plates for the game's own text are kept apart from l.texts and name their op. The size is
    // asserted first because the next lines read plates[0].
    ASSERT_EQ(l.plates.size(), 1u);
    EXPECT_EQ(l.plates[0].op, 2u) << "black on a deep box; the other is on the light backdrop";
    EXPECT_GE(palette::contrast(l.plates[0].ground, Rgb{0, 0, 0}), palette::kLeastContrast);
    const LaidText* band = textOf(l, 1);
    ASSERT_TRUE(band);
    // At scale 2 the score is set in size 24, so its two characters take 24 x 26 pixels at (4, 4);
    // the band's label has to keep off them.
    EXPECT_FALSE(band->area.overlaps(m_.gameText(frame_[2], 2, 2)));
    EXPECT_TRUE(readable(l));
}

TEST_F(Layout, WhatDoesNotShowGetsNoText) {
    // The key (100 to 140) lies within the rug (90 to 190) drawn after it, the caption ends at y
    // -163, and the last piece starts at x 600 on a stage 480 wide.
    const auto l = layOut({backdrop("Room"), image(100, 100, 40, 40, 640, "Hidden key"),
                           image(90, 90, 100, 100, 53, "Rug over it"), image(56, -243, 368, 80, 338, "Not yet", Look::Words),
                           image(600, 100, 40, 40, 642, "Off the stage")});
    EXPECT_FALSE(textOf(l, 1)) << "wholly under another box";
    EXPECT_FALSE(textOf(l, 3)) << "a caption waiting above the stage";
    EXPECT_FALSE(textOf(l, 4));
    // The rug does show and must keep its label, so a layout that gave no texts at all would fail
    // here.
    EXPECT_TRUE(textOf(l, 2));
    EXPECT_TRUE(readable(l));
}

TEST_F(Layout, TapSpotsShowOnlyWhereArtIsMissingAndTheTextsComeAfterTheLastBox) {
    const DrawList frame = {backdrop("Room"), image(10, 10, 40, 40, 1, "Lamp"), hint(100, 100, 50, 50, "Door"),
                            image(8, 262, 56, 56, 690, "Walk left"), gameText(0, 0, "1")};
    auto l = layOut(frame);
    EXPECT_EQ(l.order, (std::vector<size_t>{0, 2, 1, 3, 4}));
    // Op 4, the score, is also fifth in the drawing order, so the texts go above all the boxes but
    // below the score.
    EXPECT_EQ(l.textsAfter, 4u) << "before the game's own drawing over everything";
    EXPECT_TRUE(l.boxes[2].placeholder);
    ASSERT_TRUE(textOf(l, 2));
    // The same frame with its art present: the spot gets no placeholder, and the lamp and the
    // backdrop lose their labels too.
    l = layOut(frame, false);
    EXPECT_FALSE(l.boxes[2].placeholder) << "the art shows where to tap";
    EXPECT_TRUE(l.texts.empty());
}

// A frame is laid out again only when what the layout reads changed: a fade going on, a box
// fading in, the game's own fills need no new layout.
TEST(LayoutReuse, OnlyWhatTheLayoutReadsCountsAsAChange) {
    // The changes below go by index: 0 is the backdrop, 1 the lamp, 2 the door's tap spot, 3 the
    // score and 4 the fade, a half-clear rectangle over the whole stage.
    const DrawList base = {backdrop("Room"), image(10, 10, 40, 40, 1, "Lamp"), hint(100, 100, 50, 50, "Door"),
                           gameText(0, 0, "1"), [] {
                               DrawOp fade;
                               fade.kind = DrawOp::Kind::Rect;
                               fade.w = 480, fade.h = 320;
                               fade.alpha = 0.4;
                               return fade;
                           }()};
    const struct {
        const char* what;
        // Alters a copy of the base frame in one respect. The two alpha rows for the lamp mark the
        // border: 0.5 still shows the box and keeps the layout, 0 hides it and calls for a new
        // one.
        std::function<void(DrawList&)> change;
        bool alike;
    } rows[] = {
        {"the same frame", [](DrawList&) {}, true},
        {"the fade further on", [](DrawList& f) { f[4].alpha = 0.6; }, true},
        {"a box fading in", [](DrawList& f) { f[1].alpha = 0.5; }, true},
        {"a box gone see-through", [](DrawList& f) { f[1].alpha = 0; }, false},
        {"a box moved", [](DrawList& f) { f[1].x += 1; }, false},
        {"a box grown", [](DrawList& f) { f[1].scaleX = 2; }, false},
        {"another label", [](DrawList& f) { f[1].label = "Lamp, lit"; }, false},
        {"a tap spot moved", [](DrawList& f) { f[2].y -= 3; }, false},
        {"the score changed", [](DrawList& f) { f[3].text = "2"; }, false},
        {"one more op", [](DrawList& f) { f.push_back(f[1]); }, false},
    };
    for (const auto& r : rows) {
        // Each row starts from the base again, so the changes do not add up and a failure points
        // to one of them.
        DrawList changed = base;
        r.change(changed);
        EXPECT_EQ(PlaceholderLayout::laysOutAlike(base, changed), r.alike) << r.what;
    }
}

}  // namespace
}  // namespace mw
