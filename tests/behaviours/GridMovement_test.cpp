// What "4 Way Movement" and "8 Way Movement" share, tested through both.
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

namespace mw::btest {

// Both behaviours take the same attribute names, so one set of controls and animations serves
// either.
class FourAndEightWay : public BehaviourTest {
protected:
    // Idle is named for down alone. Stopping after a walk right therefore leaves "Walk Right"
    // showing.
    const Attrs fourWay = {{"Right Control", "right"}, {"Left Control", "left"}, {"Up Control", "up"},
                           {"Down Control", "down"},   {"Down Animation", "Down"}, {"Down Animation (Idle)", "Down Idle"},
                           {"Up Animation", "Up"},     {"Right Animation", "Walk Right"}};
};

TEST_F(FourAndEightWay, FourWayMovesOneAxisTheOneAskedForLast) {
    place(1, kPlayer, 100, 100, "4 Way Movement", fourWay);
    start();
    struct Row {
        std::initializer_list<int> keys;
        double vx, vy;
        const char* anim;
    };
    // Order matters, because the axis depends on which key was added last. Down joining right
    // gives down, but right joining down gives right, although the same two keys are held.
    const Row rows[] = {
        {{kRight}, 30, 0, "Walk Right"},
        {{kRight, kDown}, 0, 30, "Down"},  // the added direction wins
        {{kDown}, 0, 30, "Down"},
        {{}, 0, 0, "Down Idle"},
        {{kDown}, 0, 30, "Down"},
        {{kDown, kRight}, 30, 0, "Walk Right"},
        {{kLeft, kRight}, 0, 0, "Walk Right"},  // cancels; no idle named for right
    };
    for (const auto& r : rows) {
        hold(r.keys);
        steps(1);
        EXPECT_EQ(actor(1)->getXVelocity(), r.vx);
        EXPECT_EQ(actor(1)->getYVelocity(), r.vy);
        EXPECT_EQ(actor(1)->getAnimation(), r.anim);
    }
}

TEST_F(FourAndEightWay, FourWayDiagonalStopAndEightWayDiagonals) {
    Attrs stop = fourWay;
    stop.push_back({"Diagonal Stop", "true"});
    place(1, kPlayer, 100, 100, "4 Way Movement", stop);
    place(2, kPlayer, 200, 100, "8 Way Movement", fourWay);
    Attrs plain = fourWay;
    plain.push_back({"Normalize Diagonal Speed", "false"});
    plain.push_back({"Prefer Vertical Animtations", "true"});
    place(3, kPlayer, 300, 100, "8 Way Movement", plain);
    start();
    // Both keys go down in the same step, so neither was asked for last; with "Diagonal Stop" the
    // four-way actor stands still.
    hold({kRight, kUp});
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(1)->getYVelocity(), 0);
    // Normalizing keeps the total speed at 30: each axis gets 30 * 0.7071 = 21.2132. Actor 3 has
    // it off and moves at the full 30 on both axes.
    EXPECT_NEAR(actor(2)->getXVelocity(), 21.2132, 1e-4);
    EXPECT_NEAR(actor(2)->getYVelocity(), -21.2132, 1e-4);
    EXPECT_EQ(actor(2)->getAnimation(), "Walk Right");
    EXPECT_EQ(actor(3)->getXVelocity(), 30);
    EXPECT_EQ(actor(3)->getYVelocity(), -30);
    // The same diagonal as actor 2, but the vertical preference picks "Up" over "Walk Right".
    EXPECT_EQ(actor(3)->getAnimation(), "Up");
}

TEST_F(FourAndEightWay, EventsCombineBeforeOneStep) {
    Attrs a = fourWay;
    a.push_back({"Use Controls", "false"});
    place(1, kPlayer, 100, 100, "8 Way Movement", a);
    place(2, kPlayer, 200, 100, "4 Way Movement", a);
    start();
    // Both events reach each actor before any step runs, so they add up to one diagonal request
    // instead of the second replacing the first.
    for (int n : {1, 2}) {
        actor(n)->say(n == 1 ? "8 Way Movement" : "4 Way Movement", "_customEvent_MoveUp");
        actor(n)->say(n == 1 ? "8 Way Movement" : "4 Way Movement", "_customEvent_MoveLeft");
    }
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), -21.2132, 1e-4);
    EXPECT_NEAR(actor(1)->getYVelocity(), -21.2132, 1e-4);
    EXPECT_EQ(actor(2)->getXVelocity(), 0);  // "Prefer X" false at first: vertical
    EXPECT_EQ(actor(2)->getYVelocity(), -30);
    // The requests lasted one step; with no new events both actors stop.
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(2)->getYVelocity(), 0);
}

}  // namespace mw::btest
