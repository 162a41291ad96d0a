/*
 * Plays a saved game the way a restless player might, with random taps, walks, quits and returns
 * drawn from one seeded generator. play() begins a life from the slot, makes moves until the time
 * budget is spent or a fault is found, and returns the new saves, the moves, the fault and a
 * script of each life. Script lines and waits go through run() and wait(), which call check()
 * afterwards; it notes faults and rises of the story step, and move() reacts to a rise. A quit
 * replaces play_, so nothing may hold on to its engine across one.
 */
#include "tests/reliability/Detour.h"

#include <algorithm>
#include <filesystem>

#include "common/Names.h"
#include "engine/Actor.h"
#include "tests/reliability/StorySaves.h"

namespace mw::reliability {

using namespace mw::names;

namespace {

constexpr double kSliceMs = 100;     // how often the player looks while waiting for something
constexpr double kBootMs = 30000;    // from the boot to the title menu, at most

// A weight of 0 keeps an option in the list but makes it impossible to draw.
struct Option {
    int weight;
    std::function<void()> act;
};

}  // namespace

Detour::Detour(const GameData& data, std::uint64_t seed) : data_(data), rng_(seed) {}

Detour::~Detour() = default;

bool Detour::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

// Both ends can be drawn.
int Detour::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// Two separate statements fix the order of the draws; inside one expression the compiler could
// choose it, and the same seed would give other points.
std::string Detour::anywhere() {
    int y = between(0, 319);  // drawn before x, as the seeded detours always have
    int x = between(0, 479);
    return std::to_string(x) + " " + std::to_string(y);
}

DetourPlay Detour::play(const AttrMap& start, const std::string& saveDir, const std::string& title) {
    out_ = {};
    faults_.clear();
    title_ = title;
    std::filesystem::path at(saveDir);
    dir_ = slotDir(at.parent_path().string(), at.filename().string(), start);
    // The starting contents count as seen, so saving them again unchanged is not reported as a new
    // save.
    seen_ = {contentKey(start)};
    budgetMs_ = between(static_cast<int>(kShortestMs), static_cast<int>(kLongestMs));
    // These callbacks just collect; check() turns the first collected text into out_.fault once
    // the script line or wait has returned.
    watch_ = {[this](const std::string& text) { faults_.push_back(text); },
              [this](const std::string& slot, const AttrMap& attrs) {
                  if (slot == SaveSlot && seen_.insert(contentKey(attrs)).second) out_.saves.push_back(attrs);
              }};
    beginLife();
    while (!over()) move();
    endLife();
    watch_ = {};
    return out_;
}

// ---------------------------------------------------------------- the game and its lives

void Detour::beginLife() {
    // endLife() appends to out_.lives, so the number is one more than the lives already ended: the
    // first is life-1.scn.
    play_ = std::make_unique<RecordedPlay>(data_, dir_, "life-" + std::to_string(out_.lives.size() + 1) + ".scn");
    play_->watch(watch_);
    // Negative means the slot is not yet loaded: over() counts no time for this life and check()
    // takes no rise of the step for progress. Otherwise the jump from the title menu to the saved
    // step would look like the story moving on.
    lifeFromMs_ = -1;
    run("boot");
    if (!waitUntil([&] { return scene() == scene::StartMenu && !play_->engine()->transitionRunning(); }, kBootMs)) {
        if (out_.fault.empty()) out_.fault = "the game did not come to the title menu";
        return;
    }
    run("tap actor " + std::to_string(kContinueButton));
    waitUntil([&] { return scene() != scene::StartMenu; }, 5000);
    lifeFromMs_ = play_->engine()->timeMs();
    lastStep_ = step();
    stepRose_ = false;
}

void Detour::endLife() {
    if (!play_) return;
    // The script and the engine's time must be taken before the reset destroys them.
    out_.lives.push_back(play_->script(title_ + ", life " + std::to_string(out_.lives.size() + 1)));
    if (Engine* e = play_->engine(); e && lifeFromMs_ >= 0) out_.playedMs += e->timeMs() - lifeFromMs_;
    play_.reset();
}

// The game ends where it is; a fresh one takes the slot up.
void Detour::quit(const std::string& why) {
    out_.moves.push_back("quit " + why);
    endLife();
    // With the budget spent or a fault found no new life begins and play_ stays null, which
    // callers going on after a quit must check.
    if (!over()) beginLife();
}

bool Detour::over() const {
    if (!out_.fault.empty()) return true;
    // out_.playedMs holds the ended lives only; the running one is added here, without its time
    // before the slot was loaded.
    double played = out_.playedMs;
    if (play_ && lifeFromMs_ >= 0)
        if (Engine* e = play_->engine()) played += e->timeMs() - lifeFromMs_;
    return played >= budgetMs_;
}

bool Detour::run(const std::string& line) {
    bool ok = play_->run(line);
    check();
    return ok;
}

void Detour::wait(double ms) {
    if (ms <= 0) return;
    play_->wait(ms);
    check();
}

// Looks first, then waits a slice, so the wait can overrun ms: with 250 it looks at 0, 100 and
// 200, and once more at 300. With 0 it looks once and lets no time pass. A fault ends it with
// false.
bool Detour::waitUntil(const std::function<bool()>& done, double ms) {
    for (double waited = 0; waited < ms && out_.fault.empty(); waited += kSliceMs) {
        if (done()) return true;
        wait(kSliceMs);
    }
    return out_.fault.empty() && done();
}

void Detour::check() {
    Engine* e = play_->engine();
    // Once a fault is set it stays, as later checks return here.
    if (!e || !out_.fault.empty()) return;
    std::string where = "in scene " + std::to_string(e->currentSceneId()) + " \"" + e->currentSceneName() + "\"";
    if (!faults_.empty()) out_.fault = "an exception reached the script boundary " + where + ": " + faults_.front();
    double s = step();
    if (s > kLastStoryStep) out_.fault = "the story step ran past " + std::to_string(kLastStoryStep) + " to " +
                                         formatNumber(s) + " " + where;
    if (lifeFromMs_ >= 0 && s > lastStep_) {
        stepRose_ = true;
        // The taps are kept only when they were made in the scene the game is in now. If the step
        // rose on arriving elsewhere, the list is empty and awayAndBack() has nothing to repeat.
        stepTaps_ = e->currentSceneId() == tapsScene_ ? recentTaps_ : std::vector<std::string>{};
    }
    lastStep_ = s;
}

// ---------------------------------------------------------------- what is on the stage

int Detour::scene() {
    Engine* e = play_ ? play_->engine() : nullptr;
    return e ? e->currentSceneId() : -1;
}

double Detour::step() { return play_->engine()->getGameAttribute(attr::StoryStep).numeric(); }

std::vector<std::string> Detour::things() {
    Engine& e = *play_->engine();
    // The far edges are outside: on a screen 480 wide, x = 479 is on the stage and 480 is not.
    auto onStage = [&](double x, double y) { return x >= 0 && y >= 0 && x < e.screenWidth() && y < e.screenHeight(); };
    std::vector<std::string> out;
    for (const auto& a : e.actors()) {
        if (!a || !a->isAlive() || a->number() < 0) continue;
        // Anchored actors are placed relative to the screen, others to the scene. With the screen
        // scrolled to 100, an actor centred at 90 lies at -10 and is left out, while an anchored
        // one at 90 stays in.
        double dx = a->isAnchored() ? 0 : e.screenX(), dy = a->isAnchored() ? 0 : e.screenY();
        if (onStage(a->getXCenter() - dx, a->getYCenter() - dy)) out.push_back("actor " + std::to_string(a->number()));
    }
    for (const auto& [n, r] : e.regions())
        if (r && r->isAlive() && onStage(r->getXCenter() - e.screenX(), r->getYCenter() - e.screenY()))
            out.push_back("region " + std::to_string(n));
    return out;
}

// Answers the first match on the stage in the form the script's tap takes, such as "actor 12", or
// an empty string when there is none.
std::string Detour::button(const std::function<bool(const std::string& type)>& kind) {
    Engine& e = *play_->engine();
    for (const auto& thing : things()) {
        if (thing.compare(0, 6, "actor ") != 0) continue;
        ActorPtr a = e.getActor(std::stoi(thing.substr(6)));
        if (a && kind(a->typeName())) return thing;
    }
    return {};
}

namespace {
bool isMapButton(const std::string& type) { return type == "MapButton"; }
// Compares just the first ten characters, so any type whose name begins with BackButton counts.
bool isBackButton(const std::string& type) { return type.compare(0, 10, "BackButton") == 0; }
bool isArrow(const std::string& type) { return type == "LeftArrowButton" || type == "RightArrowButton"; }
}  // namespace

bool Detour::walking() { return play_->player() != nullptr; }

bool Detour::flying() {
    for (const auto& a : play_->engine()->actors())
        if (a && a->isAlive() && a->getType() && a->getType()->id == actorType::PlayerPlane) return true;
    return false;
}

// ---------------------------------------------------------------- the moves

void Detour::move() {
    if (stepRose_) {
        // Cleared before the roll, so a rise gets one chance to trigger the trip, and a rise
        // during the trip is noticed afresh.
        stepRose_ = false;
        if (chance(0.7)) return awayAndBack();
    }
    bool walks = walking(), flies = flying();
    std::string map = button(isMapButton), back = button(isBackButton);
    const std::vector<Option> options = {
        {30, [&] { tapSomething(false); }},
        {8, [&] { tapSomething(true); }},
        {3, [&] { run("tap " + anywhere()); }},
        {walks ? 15 : 0, [&] { walk(); }},
        {10, [&] { wait(between(50, 3000)); }},
        {3, [&] { wait(between(3000, 15000)); }},
        {map.empty() ? 0 : 5, [&] { run("tap " + map); }},
        {back.empty() ? 0 : 5, [&] { run("tap " + back); }},
        {flies ? 40 : 2,
         [&] {
             // Whole steps of 0.05 give each axis a tilt from -0.6 to 0.6.
             run(chance(0.2) ? std::string("tilt 0 0")
                             : "tilt " + formatNumber(between(-12, 12) * 0.05) + " " + formatNumber(between(-12, 12) * 0.05));
             wait(between(200, 3000));
         }},
        {2, [&] { quit("at once"); }},
        {2,
         [&] {
             wait(between(0, 3000));
             quit("after a wait");
         }},
        {8, [&] { fadeTapQuit(); }},
        {8, [&] { leaveWhilePending(); }},
    };
    int total = 0;
    for (const auto& o : options) total += o.weight;
    // The roll walks down the weights: 39 passes 30 and leaves 9, passes 8 and leaves 1, which is
    // below 3 and picks the tap at a random point.
    int roll = between(0, total - 1);
    for (const auto& o : options) {
        if (roll < o.weight) return o.act();
        roll -= o.weight;
    }
}

void Detour::tapSomething(bool touch) {
    std::vector<std::string> on = things();
    if (on.empty()) {
        run((touch ? "touch " : "tap ") + anywhere());
        return;
    }
    std::string target = pick(on);
    // the taps of this visit, the last few, for doing the same again
    if (scene() != tapsScene_) recentTaps_.clear();
    tapsScene_ = scene();
    // Noted before the tap runs, because check() copies this list when the tap raises the step,
    // and the tap that did it must be in it.
    recentTaps_.push_back(target);
    if (recentTaps_.size() > 4) recentTaps_.erase(recentTaps_.begin());
    run((touch ? "touch " : "tap ") + target);
}

void Detour::walk() {
    std::string arrow = chance(0.3) ? button(isArrow) : "";
    int ms = between(200, 6000);
    if (!arrow.empty()) {
        run("press " + arrow);
        wait(ms);
        run("release");
        return;
    }
    std::string dir = chance(0.5) ? control::Left : control::Right;
    run("key down \"" + dir + "\"");
    wait(ms);
    // The key is still held when the life ends here, so no release is sent.
    if (chance(0.1)) return quit("while walking");
    run("key up \"" + dir + "\"");
}

// Holds the key `dir` until the scene changes, for ten seconds at most.
void Detour::walkOut(const std::string& dir) {
    int from = scene();
    run("key down \"" + dir + "\"");
    waitUntil([&] { return scene() != from; }, 10000);
    run("key up \"" + dir + "\"");
}

// Leaves the scene by the Map, a back button, a walk or a quit, whichever there is.
// Answers how: 0 the Map, 1 back, 2 walking left, 3 walking right, 4 a quit.
int Detour::leave() {
    // Repeats in the list are weights: with every way open there are seven entries, so the Map has
    // two chances in seven and the quit one.
    std::vector<int> ways = {4};
    if (!button(isMapButton).empty()) ways.insert(ways.end(), {0, 0});
    if (!button(isBackButton).empty()) ways.insert(ways.end(), {1, 1});
    if (walking()) ways.insert(ways.end(), {2, 3});
    int how = pick(ways);
    switch (how) {
        case 0: run("tap " + button(isMapButton)); break;
        case 1: run("tap " + button(isBackButton)); break;
        case 2:
        case 3: walkOut(how == 2 ? control::Left : control::Right); break;
        default: quit("to leave"); break;
    }
    return how;
}

void Detour::fadeTapQuit() {
    auto fading = [&] { return play_->engine()->transitionRunning(); };
    for (int tries = 0; tries < 6 && !fading() && !over(); ++tries) {
        tapSomething(chance(0.2));
        // One tap may start no fade, so it gets up to eight seconds to do so before the next of
        // six tries.
        waitUntil([&] { return fading(); }, 8000);
    }
    if (!fading()) return;
    out_.moves.push_back("tap in a fade in " + play_->engine()->currentSceneName());
    waitUntil([&] { return !fading(); }, between(0, 1500));  // a moment into the fade
    tapSomething(chance(0.2));
    if (chance(0.8)) {
        wait(between(0, 1500));
        quit("after a tap in a fade");
    }
}

void Detour::leaveWhilePending() {
    int from = scene();
    // Counted before the tap, so that a higher count afterwards shows the tap set something going.
    size_t timers = play_->engine()->liveTimers();
    tapSomething(false);
    // If the tap already left the scene, or started no timer and raised no step, there is nothing
    // pending to walk out on. move() clears stepRose_ before choosing, so a rise seen here came
    // from this tap.
    if (scene() != from || (play_->engine()->liveTimers() <= timers && !stepRose_)) return;
    out_.moves.push_back("leave while pending in " + play_->engine()->currentSceneName());
    waitUntil([&] { return scene() != from; }, between(0, 2000));
    if (scene() == from) leave();
}

void Detour::awayAndBack() {
    int from = scene();
    // A copy, since a further rise while away makes check() overwrite stepTaps_.
    std::vector<std::string> taps = stepTaps_;  // the taps that led up to the step
    out_.moves.push_back("away and back at step " + formatNumber(step()) + " in " +
                         play_->engine()->currentSceneName());
    wait(between(0, 600));
    if (scene() != from) return;
    int how = leave();
    // A walk is undone by walking the opposite way; after the other exits random taps have to find
    // the way back, in eight tries at most. play_ is tested because leave() may have quit with the
    // budget spent.
    for (int tries = 0; tries < 8 && play_ && scene() != from && !over(); ++tries) {
        int here = scene();
        if ((how == 2 || how == 3) && walking()) {  // the other way
            walkOut(how == 2 ? control::Right : control::Left);
        } else {
            tapSomething(false);
            waitUntil([&] { return scene() != here; }, 1500);
        }
    }
    if (!play_ || scene() != from || taps.empty() || !chance(0.7)) return;
    // back where the story moved on: the same taps again, where their things are on the stage
    out_.moves.push_back("the same again in " + play_->engine()->currentSceneName());
    for (const auto& target : taps) {
        waitUntil([&] { return !play_->engine()->transitionRunning(); }, 3000);
        std::vector<std::string> on = things();
        // An earlier tap may have changed the scene or used up the budget, and then the remaining
        // taps no longer fit.
        if (scene() != from || over()) return;
        if (std::find(on.begin(), on.end(), target) != on.end()) run("tap " + target);
        wait(between(300, 4000));
    }
}

}  // namespace mw::reliability
