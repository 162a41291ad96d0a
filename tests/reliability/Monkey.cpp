/*
 * Plays seeded episodes of random input and checks the game after each one. episode() starts a
 * game, then alternates nextInput(), which makes up script lines, with check(), which returns the
 * first thing broken; lines that have run are flushed to a journal on disk. That journal is
 * removed when the episode passes and rewritten with the reason when it fails. The crash handlers
 * share two fixed buffers with setCrashNote(), which is called before the game of an episode
 * starts.
 */
#include "tests/reliability/Monkey.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define MW_HAVE_SANITIZER_CALLBACK 1
#endif

#include "common/Names.h"
#include "engine/Actor.h"
#include "engine/Engine.h"
#include "tests/reliability/StoryRoute.h"
#include "tests/support/WalkingPlayer.h"

namespace mw::reliability {

using namespace mw::names;

// ---------------------------------------------------------------- the last words of a crash

namespace {

// Filled in before each episode, read by the handlers: nothing is allocated there.
char gCrashNote[512];
char gJournal[512];

// write may take only part of the bytes, so the rest is offered again; an error or a zero gives
// up, as there is nowhere left to report it.
void say(const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = write(2, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Works with raw open, read and write and a stack buffer, because the heap may be broken when this
// runs. A journal that cannot be opened still leaves the note printed.
void tellCrash() {
    size_t n = 0;
    while (gCrashNote[n]) ++n;
    say(gCrashNote, n);
    int fd = open(gJournal, O_RDONLY);
    if (fd < 0) return;
    char buf[4096];
    for (ssize_t r; (r = read(fd, buf, sizeof buf)) > 0;) say(buf, static_cast<size_t>(r));
    close(fd);
}

void onFatalSignal(int sig) {
    tellCrash();
    // With the default action back in place, the second raise ends the process by the same signal,
    // so whoever started it sees the real cause of death and this handler is not entered again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void installCrashHandlers() {
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onFatalSignal);
#ifdef MW_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(tellCrash);
#endif
}

void setCrashNote(const std::string& note, const std::string& journal) {
    // snprintf cuts a text longer than 511 characters and still ends it with a zero, which the
    // loop in tellCrash() relies on to stop.
    std::snprintf(gCrashNote, sizeof gCrashNote, "%s", note.c_str());
    std::snprintf(gJournal, sizeof gJournal, "%s", journal.c_str());
}

// ---------------------------------------------------------------- the game's scenes

namespace {

// A story step a player could have in each part of the game; other scenes take any.
struct Chapter {
    std::vector<int> scenes;
    // Both ends of a range are included, so {26, 26} means step 26 and nothing else.
    std::vector<std::pair<int, int>> steps;  // ranges
};

const std::vector<Chapter>& chapters() {
    static const std::vector<Chapter> c = {
        {{1, 76, 27, 105, 28, 104, 106}, {{0, 2}}},
        {{18, 20, 21, 22, 23, 24, 25, 26, 29, 64, 65, 66, 73, 74, 75, 95}, {{2, 9}, {17, 19}}},
        {{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 67, 83, 96, 97, 100, 103}, {{9, 15}, {22, 23}}},
        {{45, 46, 47, 49, 4, 86}, {{16, 26}}},
        {{61, 62, 63, 68, 69, 70, 71, 72, 77, 78, 79}, {{16, 22}}},
        {{80, 81, 82, 102}, {{22, 23}}},
        {{53, 54, 55, 56, 57, 58, 59, 60, 84, 85, 98, 99, 107, 108}, {{19, 26}}},
        {{87, 88, 89, 90, 91, 92, 93, 94, 101}, {{26, 26}}},
    };
    return c;
}

// Scenes whose layout has a player walking with "left" and "right".
std::set<int> walkingScenes(const GameData& data) {
    std::set<int> out;
    for (const auto& [id, scene] : data.scenes)
        if (testing_support::walkingPlayerOf(scene)) out.insert(id);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the monkey

Monkey::Monkey(const GameData& data, std::uint64_t seed, std::string work)
    : data_(data), seed_(seed), work_(std::move(work)), walking_(walkingScenes(data)) {
    for (const auto& [id, s] : data.scenes) scenes_.push_back(id);
    // The callback holds this object's address, so the Monkey must stay in place while a play that
    // was given the watch is running.
    watch_.scriptFault = [this](const std::string& text) { faults_.push_back(text); };
}

Monkey::~Monkey() = default;

std::string Monkey::journalOf(long long n) const {
    return work_ + "/monkey-seed-" + std::to_string(seed_) + "-episode-" + std::to_string(n) + ".scn";
}

bool Monkey::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

int Monkey::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// The range is drawn first and the step within it second, so ranges weigh the same whatever their
// width. Scene 18 gets 2 to 9 half of the time and 17 to 19 the other half; a scene in no chapter
// gets anything from 0 to kLastStoryStep.
int Monkey::plausibleStep(int scene) {
    for (const auto& c : chapters())
        for (int s : c.scenes)
            if (s == scene) {
                auto [lo, hi] = c.steps[static_cast<size_t>(between(0, static_cast<int>(c.steps.size()) - 1))];
                return between(lo, hi);
            }
    return between(0, kLastStoryStep);
}

std::optional<std::string> Monkey::episode(long long n) {
    // Seeding afresh from the seed and n lets episode n be played alone, without the episodes
    // before it. Any draw added or reordered below changes what every seed plays.
    rng_.seed(seed_ * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(n) + 1);
    const std::string journal = journalOf(n);
    const std::string title = "monkey seed " + std::to_string(seed_) + " episode " + std::to_string(n);
    setCrashNote("\n" + title + " crashed; the script that replays it (marrowdeep --script " + journal + "):\n",
                 journal);
    std::ofstream out(journal, std::ios::trunc);
    out << "# " << title << "\n" << std::flush;

    RecordedPlay play(data_, freshDir(work_, "monkey-save"), journal);
    play.watch(watch_);
    faults_.clear();
    // Game time belongs to one play, so a spell begun in the last episode must not be measured
    // against this one's clock.
    badSinceMs_ = -1;
    auto run = [&](const std::string& line) {
        play.run(line);
        out << line << "\n" << std::flush;
    };

    // Going round by n gives each scene one turn in sceneCount() consecutive episodes, though
    // about one in ten boots instead and leaves its scene out.
    int first = scenes_[static_cast<size_t>(n) % scenes_.size()];
    if (chance(0.1)) {
        run("boot");
    } else {  // a game under way: begun from the title menu, so Continue can take it up
        run("set \"" + std::string(attr::Saved) + "\" = 1");
        // Both attributes are set before the scene line, so the scene already finds them when it
        // loads.
        run("set \"" + std::string(attr::StoryStep) + "\" = " + std::to_string(plausibleStep(first)));
        run("scene " + std::to_string(first));
    }
    for (int i = 0; i < kEpisodeInputs; ++i) {
        Engine* e = play.engine();
        // Inputs made while no engine is running are counted under -1.
        ++byScene_[e ? e->currentSceneId() : -1];
        // Both lines of a jump run before the check, so the state between them is not judged.
        for (const auto& line : nextInput(play)) run(line);
        if (std::string why = check(play); !why.empty()) {
            // The journal is closed before it is opened again for the full script, so two streams
            // never write to it at once. Returning here skips the removal below, which is what
            // keeps it.
            out.close();
            std::string script = play.script(title + "\nafter its last line: " + why);
            std::ofstream(journal) << script;
            return "FAIL " + title + " input " + std::to_string(i + 1) + ": " + why +
                   "\nthe script that replays it (marrowdeep --script " + journal + "):\n" + script;
        }
    }
    out.close();
    std::remove(journal.c_str());
    return std::nullopt;
}

// One input: a line of the scenario language, or two for a jump.
std::vector<std::string> Monkey::nextInput(RecordedPlay& play) {
    Engine* e = play.engine();
    // The fallback target is a point from 0 0 to 479 319. It is kept in four cases out of ten, and
    // also when nothing alive is found to aim at.
    std::string target = " " + std::to_string(between(0, 479)) + " " + std::to_string(between(0, 319));
    if (e && chance(0.6)) {
        std::vector<std::string> things;
        for (const auto& a : e->actors())
            if (a && a->isAlive() && a->number() >= 0) things.push_back(" actor " + std::to_string(a->number()));
        for (const auto& [n, r] : e->regions())
            if (r && r->isAlive()) things.push_back(" region " + std::to_string(n));
        if (!things.empty()) target = things[static_cast<size_t>(between(0, static_cast<int>(things.size()) - 1))];
    }
    // Each bound counts from the one before: 22 in 100 are taps, 10 touches, 32 waits and 3 jumps.
    // In a scene without controls the 12 key rolls fall through to the tilt, which then takes 17
    // instead of 5.
    int roll = between(0, 99);
    if (roll < 22) return {"tap" + target};
    if (roll < 32) return {"touch" + target};
    if (roll < 38) return {"press" + target};
    if (roll < 44) return {"release"};
    if (roll < 48) return {"move" + target};
    if (roll < 60 && e && !e->input().controls().empty()) {
        // the walking keys most, held until a later input lets them go
        const auto& controls = e->input().controls();
        std::string name = chance(0.6) ? (chance(0.5) ? control::Left : control::Right)
                                       : controls[static_cast<size_t>(between(0, static_cast<int>(controls.size()) - 1))].first;
        return {std::string(chance(0.5) ? "key down" : "key up") + " \"" + name + "\""};
    }
    // Whole steps of 0.05 give tilts from -0.6 to 0.6 on each axis.
    if (roll < 65) return {"tilt " + formatNumber(between(-12, 12) * 0.05) + " " + formatNumber(between(-12, 12) * 0.05)};
    if (roll < 97) {
        // About 70 in 100 waits are short, 25.5 (0.3 × 0.85) last up to 2 s, and 4.5 last 2 to 10
        // s.
        int ms = chance(0.7) ? between(10, 300) : chance(0.85) ? between(300, 2000) : between(2000, 10000);
        return {"wait " + std::to_string(ms)};
    }
    // back to the title menu and Continue, which fades into the scene of the last autosave;
    // or a cut into any scene
    if (data_.scenes.count(scene::StartMenu) && chance(0.3))
        return {"scene " + std::to_string(scene::StartMenu), "tap actor " + std::to_string(kContinueButton)};
    int scene = scenes_[static_cast<size_t>(between(0, static_cast<int>(scenes_.size()) - 1))];
    return {"set \"" + std::string(attr::StoryStep) + "\" = " + std::to_string(plausibleStep(scene)),
            "scene " + std::to_string(scene)};
}

// Empty when every check holds, otherwise what broke.
std::string Monkey::check(RecordedPlay& play) {
    Engine* e = play.engine();
    if (!e) return "the game is not running";
    e->lastFrame();  // the picture the player sees now, with the scene's drawing listeners
    // Read after the frame is drawn, so a fault reported while drawing counts against this input
    // and not the next.
    if (!faults_.empty()) return "an exception reached the script boundary: " + faults_.front();
    int scene = e->currentSceneId();
    if (!data_.scenes.count(scene)) return "scene " + std::to_string(scene) + " is not one of the game data";
    if (!walking_.count(scene)) {
        badSinceMs_ = -1;
        return {};
    }
    ActorPtr p = play.player();
    // The centre decides, edges included, so a player partly over the border still counts as on
    // the stage. A missing player counts as off it.
    bool onStage = p && p->getXCenter() >= 0 && p->getXCenter() <= e->sceneWidth() && p->getYCenter() >= 0 &&
                   p->getYCenter() <= e->sceneHeight();
    if (onStage) {
        badSinceMs_ = -1;
        return {};
    }
    // The first bad check starts the clock, and -1 means no spell is running. If that check falls
    // at 4000 ms, later ones pass up to 14000 ms and fail beyond it, unless a good check resets
    // the clock.
    if (badSinceMs_ < 0) badSinceMs_ = e->timeMs();
    if (e->timeMs() - badSinceMs_ <= kPlayerGraceMs) return {};
    return "the player of scene " + std::to_string(scene) + " \"" + e->currentSceneName() + "\" has been " +
           (p ? "off the stage (at " + formatNumber(p->getX()) + " " + formatNumber(p->getY()) + ")" : "gone") +
           " for more than " + formatNumber(kPlayerGraceMs / 1000) + " s";
}

}  // namespace mw::reliability
