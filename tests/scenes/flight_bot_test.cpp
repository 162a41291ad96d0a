// Both flights flown from a keyboard. A bot plays them as a player at a keyboard would: it
// sees only what the frame draws (the boxes of the plane and the pieces on the stage, by the
// labels they show), acts at the earliest 250 ms after what it saw, and presses only a
// player's keys (the arrows, and Space in the duel), through the window's own key-to-tilt
// mapping. Each seed gives the bot a timing of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/TiltKeys.h"
#include "tests/scenes/GameRun.h"

namespace mw::test {
namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32;
constexpr double kStageW = 480, kStageH = 320;

// What a player sees of a piece: the box it is drawn in.
struct Piece {
    std::string label;
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

struct Sight {
    double t = 0;
    std::vector<Piece> pieces;
    std::optional<Piece> find(const std::string& label) const {
        for (const auto& p : pieces)
            if (p.label == label) return p;
        return std::nullopt;
    }
};

// The frame's pictures on the stage, each as large as it is drawn (a bullet shrunk to
// nothing is not seen).
Sight look(Engine& e, double t) {
    Sight s;
    s.t = t;
    for (const DrawOp& op : e.lastFrame()) {
        if (op.kind != DrawOp::Kind::Image || op.label.empty() || op.alpha <= 0) continue;
        const double w = op.w * std::abs(op.scaleX), h = op.h * std::abs(op.scaleY);
        if (w < 1 || h < 1) continue;
        const double x = op.x + (op.w - w) / 2, y = op.y + (op.h - h) / 2;
        if (x + w <= 0 || y + h <= 0 || x >= kStageW || y >= kStageH) continue;
        s.pieces.push_back({op.label, x, y, w, h});
    }
    return s;
}

// The bot's hands: its keys go through the window's mapping, the tilting ones to the tilt,
// the others to the game as keys, and the tilt is told to the engine before each frame, as
// the window does at every pump.
class Keyboard {
public:
    explicit Keyboard(TiltKeys::Ramp ramp) : tilt_(ramp) {}
    void set(Engine& e, int key, bool down, double now) {
        if (down == (held_.count(key) != 0)) return;
        if (down)
            held_.insert(key);
        else
            held_.erase(key);
        if (!tilt_.key(key, down, e.input().readsTilt(), now)) down ? e.input().keyDown(key) : e.input().keyUp(key);
    }
    void pump(Engine& e, double now) {
        double gx = 0, gy = 0;
        tilt_.tilt(now, gx, gy);
        e.input().accelerometer(gx, gy);
    }

private:
    TiltKeys tilt_;
    std::set<int> held_;
};

// The keys a player steers with.
struct SteeringKeys {
    int left, right, up, down;
};
constexpr SteeringKeys kArrows{kLeft, kRight, kUp, kDown};

// A player at the keyboard: the keys steered with, the mapping they go through, and how fast
// the player has found the plane to move while a key is held.
struct KeyboardPlayer {
    SteeringKeys keys;
    TiltKeys::Ramp ramp;
    double pxPerS;
};
// the window's: arrows, a tilt that grows from a third to the full in 400 ms
constexpr KeyboardPlayer kWindowKeys{kArrows, TiltKeys::Ramp{}, 150};

// Sees every frame, decides now and then on what it saw a reaction time before, and holds
// a key for as long as it meant to when it pressed it.
class Pilot {
public:
    Pilot(unsigned seed, const KeyboardPlayer& player)
        : rng_(seed), keys_(player.keys), feel_(player.pxPerS), hands_(player.ramp) {}
    virtual ~Pilot() = default;

    void frame(GameRun& run, double now) {
        Engine& e = run.engine();
        seen_.push_back(look(e, now));
        while (seen_.size() > 2 && seen_[1].t <= now - 1000) seen_.pop_front();
        std::vector<int> due;
        for (const auto& [key, at] : releaseAt_)
            if (now >= at) due.push_back(key);
        for (int key : due) release(e, key, now);
        while (!pressed_.empty() && pressed_.front().to < now - 2000) pressed_.pop_front();
        if (now >= nextDecision_) {
            const double reaction = 250 + std::uniform_real_distribution<double>(0, 80)(rng_);
            const Sight* seen = at(now - reaction);
            const Sight* before = seen ? at(seen->t - 100) : nullptr;
            if (seen) decide(e, now, *seen, before && before != seen ? before : nullptr);
            nextDecision_ = now + std::uniform_real_distribution<double>(100, 200)(rng_);
        }
        hands_.pump(e, now);
    }
    void letGo(Engine& e, double now) {
        std::vector<int> held;
        for (const auto& [key, at] : releaseAt_) held.push_back(key);
        for (int key : held) release(e, key, now);
    }

protected:
    virtual void decide(Engine& e, double now, const Sight& seen, const Sight* before) = 0;

    // The latest sight no later than t.
    const Sight* at(double t) const {
        const Sight* best = nullptr;
        for (const auto& s : seen_)
            if (s.t <= t) best = &s;
        return best;
    }
    // How fast a piece was falling between two sights (matched by label and nearness), px/s.
    static double fall(const Piece& p, const Sight& seen, const Sight* before) {
        if (!before || seen.t <= before->t) return 0;
        double bestD = 1e9, v = 0;
        for (const auto& q : before->pieces) {
            if (q.label != p.label) continue;
            const double d = std::hypot(q.cx() - p.cx(), q.cy() - p.cy());
            if (d < bestD) {
                bestD = d;
                v = (p.cy() - q.cy()) / (seen.t - before->t) * 1000;
            }
        }
        return bestD < 60 ? v : 0;
    }
    // Steers along one axis towards `by` pixels away: a short press for a small move, a long
    // one for a large move, nothing within a few pixels.
    void steer(Engine& e, double now, int negative, int positive, double by) {
        const double dead = 5;
        if (std::abs(by) < dead) {
            hold(e, now, negative, 0);
            hold(e, now, positive, 0);
            return;
        }
        const int key = by < 0 ? negative : positive, other = by < 0 ? positive : negative;
        hold(e, now, other, 0);
        hold(e, now, key, std::clamp(std::abs(by) / feel_ * 1000, 60.0, 500.0));
    }
    // Holds a key for ms from now (0: lets it go).
    void hold(Engine& e, double now, int key, double ms) {
        if (ms <= 0) {
            if (releaseAt_.count(key)) release(e, key, now);
            return;
        }
        if (!releaseAt_.count(key)) pressed_.push_back({key, now, 1e18});
        hands_.set(e, key, true, now);
        releaseAt_[key] = now + ms;
    }
    // How far the pilot reckons its own keys moved the plane along an axis from `from` to
    // now: what it has done but not seen yet.
    double reckoned(int negative, int positive, double from, double now) const {
        double ms = 0;
        for (const auto& p : pressed_) {
            if (p.key != negative && p.key != positive) continue;
            const double d = std::max(0.0, std::min(p.to, now) - std::max(p.from, from));
            ms += p.key == positive ? d : -d;
        }
        return ms * feel_ / 1000;
    }

    std::mt19937 rng_;
    SteeringKeys keys_;
    double feel_;  // px/s: how fast the pilot reckons the plane moves while a key is held

private:
    void release(Engine& e, int key, double now) {
        releaseAt_.erase(key);
        hands_.set(e, key, false, now);
        for (auto& p : pressed_)
            if (p.key == key && p.to > now) p.to = now;
    }
    struct Press {
        int key;
        double from, to;
    };
    Keyboard hands_;
    std::deque<Sight> seen_;
    std::map<int, double> releaseAt_;
    std::deque<Press> pressed_;  // the last two seconds' presses
    double nextDecision_ = 0;
};

constexpr double kPlaneHalfW = 32;

// The first flight: obstacles fall straight down, faster as they go. The plane stays low;
// the pilot looks ahead at when each obstacle will pass the plane's height and picks the
// nearest place it can reach in time and stay in, moving under an obstacle only before it
// comes.
class Dodger : public Pilot {
public:
    using Pilot::Pilot;

protected:
    static constexpr double kFall = 50;     // px/s/s: how the obstacles speed up, as seen
    static constexpr double kAhead = 2.5;   // s looked ahead
    static constexpr double kClear = 16;    // px kept between plane and obstacle, where it can be

    struct Threat {
        double x, halfW, from, to;  // its centre, half width, and when it is at the plane's height
    };

    void decide(Engine& e, double now, const Sight& seen, const Sight* before) override {
        const auto plane = seen.find("Your plane");
        if (!plane || plane->w < 2 * kPlaneHalfW - 1) {  // crashed: shrinking away
            letGo(e, now);
            return;
        }
        const double late = (now - seen.t) / 1000;
        const double x = std::clamp(plane->cx() + reckoned(keys_.left, keys_.right, seen.t, now),
                                    kPlaneHalfW, kStageW - kPlaneHalfW);
        std::vector<Threat> threats;
        for (const auto& o : seen.pieces) {
            if (o.label != "Obstacle" || o.y > plane->y + plane->h) continue;  // passed
            const double vy = std::max(0.0, fall(o, seen, before));
            // when its bottom reaches the plane's top and its top the plane's bottom, from now
            auto when = [&](double dy) {
                if (dy <= 0) return 0.0;
                return (-vy + std::sqrt(vy * vy + 2 * kFall * dy)) / kFall;
            };
            const double from = when(plane->y - (o.y + o.h)) - late, to = when(plane->y + plane->h - o.y) - late;
            if (from > kAhead || to < 0) continue;
            threats.push_back({o.cx(), o.w / 2, from, to});
        }
        // every place the plane could go, judged by the way there: the nearest safe one wins
        double target = x, best = 1e9;
        for (double at = kPlaneHalfW; at <= kStageW - kPlaneHalfW; at += 4) {
            const double cost = std::abs(at - x) + (safe(x, at, threats, kClear) ? 0 : 1000) +
                                (safe(x, at, threats, 0) ? 0 : 10000);
            if (cost < best) {
                best = cost;
                target = at;
            }
        }
        steer(e, now, keys_.left, keys_.right, target - x);
    }

    // Moving from x to `at` at the pilot's reckoned speed and staying there: clear of every
    // threat while it is at the plane's height.
    bool safe(double x, double at, const std::vector<Threat>& threats, double clear) const {
        for (const auto& t : threats)
            for (double s = std::max(0.0, t.from) - 0.15; s <= t.to + 0.1; s += 0.02) {
                const double p = x + std::clamp(at - x, -feel_ * std::max(0.0, s), feel_ * std::max(0.0, s));
                if (std::abs(p - t.x) < kPlaneHalfW + t.halfW + clear) return false;
            }
        return true;
    }
};

// The duel: the enemy below fires fans upwards in bursts; the plane keeps high and out of
// the fan's reach, and when a burst is over crosses above him and fires down.
class Duellist : public Pilot {
public:
    using Pilot::Pilot;

protected:
    void decide(Engine& e, double now, const Sight& seen, const Sight* before) override {
        const auto plane = seen.find("Your plane");
        const auto enemy = seen.find("Enemy plane");
        if (!plane || plane->w < 2 * kPlaneHalfW - 1) {  // hit: the duel starts again
            letGo(e, now);
            lastWave_ = burst_ = -1e9;
            period_.reset();
            return;
        }
        if (!enemy) return;
        // a fresh fan: bullets still drawn nearly whole
        for (const auto& b : seen.pieces) {
            if (b.label != "Enemy bullet" || b.w < 7) continue;
            if (seen.t - lastWave_ > 500) {
                if (seen.t - lastWave_ > 2500) {
                    if (burst_ > 0) period_ = seen.t - burst_;
                    burst_ = seen.t;
                }
                lastWave_ = seen.t;
            }
            break;
        }
        const bool hit = enemy->w < 2 * kPlaneHalfW - 1;  // he shrinks away
        const double x = std::clamp(plane->cx() + reckoned(keys_.left, keys_.right, seen.t, now),
                                    kPlaneHalfW, kStageW - kPlaneHalfW);
        const double y = plane->cy() + reckoned(keys_.up, keys_.down, seen.t, now);
        // out of reach of his fan's outer bullets (25 degrees off the vertical) at our height
        const double below = std::max(0.0, enemy->cy() - plane->cy());
        const double reach = std::max(100.0, below * std::tan(27 * M_PI / 180) + kPlaneHalfW + 16);
        const double left = enemy->cx() - reach, right = enemy->cx() + reach;
        double standoff;
        if (left < kPlaneHalfW) standoff = right;
        else if (right > kStageW - kPlaneHalfW) standoff = left;
        else standoff = std::abs(x - left) <= std::abs(x - right) ? left : right;
        const bool quiet = lastWave_ > 0 && now - lastWave_ > 1400 &&
                           (period_ ? now < burst_ + *period_ - 1500 : now - lastWave_ < 4000);
        const bool strike = quiet && !hit;
        steer(e, now, keys_.left, keys_.right, (strike ? enemy->cx() : standoff) - x);
        steer(e, now, keys_.up, keys_.down, 40 - y);  // high up
        if (strike && std::abs(x - enemy->cx()) < 18) hold(e, now, kSpace, 120);
    }

private:
    double lastWave_ = -1e9, burst_ = -1e9;
    std::optional<double> period_;
};

// How many tries a pilot needed to get from `scene` to `through`; 0 when it never did in
// `tries`.
template <class P>
int triesNeeded(GameRun& run, int scene, int through, int tries, unsigned seed, const KeyboardPlayer& player) {
    P pilot(seed, player);
    run.start(scene);
    int attempt = 1;
    double sceneTime = run.engine().sceneTimeMs();
    const double frameMs = 1000.0 / Engine::kFps;
    for (double now = 0; now < tries * 60000.0; now += frameMs) {
        pilot.frame(run, now);
        run.frame();
        if (run.scene() == through) return attempt;
        if (run.scene() != scene) return 0;
        if (run.engine().sceneTimeMs() < sceneTime && ++attempt > tries) return 0;  // flown again
        sceneTime = run.engine().sceneTimeMs();
    }
    return 0;
}

constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kFirstFlight = 64, kScene5 = 23, kDuel = 69, kCamp = 61;

class FlightBotTest : public GameRunTest {
protected:
    // Every seed's pilot gets from `scene` to `through` within `tries`.
    template <class P>
    void fliesThrough(const char* what, int scene, int through, int tries) {
        for (unsigned seed : kSeeds) {
            auto run = newRun();
            const int needed = triesNeeded<P>(*run, scene, through, tries, seed, kWindowKeys);
            std::cout << what << ", seed " << seed << ": "
                      << (needed ? std::to_string(needed) + " tries" : "not through") << "\n";
            EXPECT_GT(needed, 0) << what << ", seed " << seed;
        }
    }
};

TEST_F(FlightBotTest, TheFirstFlightIsFlownThroughWithinThreeTriesFromTheKeyboard) {
    fliesThrough<Dodger>("first flight", kFirstFlight, kScene5, 3);
}

TEST_F(FlightBotTest, TheDuelIsWonWithinFiveTriesFromTheKeyboard) { fliesThrough<Duellist>("duel", kDuel, kCamp, 5); }

}  // namespace
}  // namespace mw::test
