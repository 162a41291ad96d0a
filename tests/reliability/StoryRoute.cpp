/*
 * Turns the text of a route into checked rules and plays the game by them. Reading cuts a line
 * into three columns and tests its conditions and actions with the same parsers that playing uses
 * later, so a malformed rule is reported with its line instead of failing in mid-game. Playing is
 * a loop that looks at the engine, tests for the end and for the ways of getting stuck, then picks
 * a rule and runs its actions. The visit number of the play ties the two halves of playing
 * together: the loop and the actions compare it with the one they began with to notice a change of
 * scene.
 */
#include "tests/reliability/StoryRoute.h"

#include <cstdio>
#include <istream>
#include <map>
#include <set>

#include "common/Names.h"
#include "engine/Engine.h"

namespace mw::reliability {

using namespace mw::names;
using Op = ScenarioCommand::Op;

namespace {

constexpr double kSliceMs = 10;              // how often the player looks at the screen
constexpr double kLongestActionMs = 300000;  // a walk or a wait that never ends
constexpr double kStrandedMs = 240000;       // nothing changed for this long: stranded
constexpr double kLongestStoryMs = 3600000;  // from the boot to the title menu again
constexpr int kMostVisits = 5;               // scene visits begun in the same state

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    // Blank text ends here, so below there is at least one character for the backward search to
    // find.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Splits at `sep` outside double quotes, trimmed; empty parts are kept only when asked.
std::vector<std::string> split(const std::string& s, char sep, bool keepEmpty = false) {
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    // Closes the part gathered so far. At commas, `a, ,b` gives `a` and `b`; with keepEmpty it
    // gives three parts, the middle one empty.
    auto add = [&] {
        if (keepEmpty || !trim(cur).empty()) parts.push_back(trim(cur));
        cur.clear();
    };
    for (char c : s) {
        // The quote itself stays in the part, because the scenario parser reads that text again
        // later.
        if (c == '"') quoted = !quoted;
        if (c == sep && !quoted)
            add();
        else
            cur += c;
    }
    add();
    return parts;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

enum class CondKind { Steps, Step, Time, Expectation };

// The kind of a condition without its `not`, and its numbers.
CondKind conditionKind(const std::string& c, double& a, double& b) {
    // The trailing %c catches leftovers: `step 3-5` converts two values and matches, `step 3-5x`
    // converts three and does not. `step 3` stops after one here and matches the next pattern. A
    // failed try may still have written to a or b, so they count only for the kind returned.
    char tail = 0;
    if (std::sscanf(c.c_str(), "step %lf-%lf%c", &a, &b, &tail) == 2) return CondKind::Steps;
    if (std::sscanf(c.c_str(), "step %lf%c", &a, &tail) == 1) return CondKind::Step;
    if (std::sscanf(c.c_str(), "time %lf%c", &a, &tail) == 1) return CondKind::Time;
    return CondKind::Expectation;
}

bool validCondition(const std::string& c) {
    // Peels off one `not` at a time, as RoutePlayer::holds does, so `not not step 3` is valid too.
    if (startsWith(c, "not ")) return validCondition(c.substr(4));
    double a = 0, b = 0;
    if (conditionKind(c, a, b) != CondKind::Expectation) return true;
    ParsedLine p = parseScenarioLine("expect " + c);
    return p.kind == ParsedLine::Kind::Command && p.command.isExpectation();
}

// `walk left`, `walk right`, either `until C`: the direction and the condition.
bool parseWalk(const std::string& a, std::string& dir, std::string& until) {
    if (!startsWith(a, "walk ")) return false;
    dir = startsWith(a, "walk left") ? "left" : startsWith(a, "walk right") ? "right" : "";
    if (dir.empty()) return false;
    // 5 is the length of "walk ". `walk left until step 7` leaves `until step 7` and so the
    // condition `step 7`; a bare `walk left` leaves nothing, which means until the next scene.
    // `walk left until` has lost its last blank to trim and is refused.
    std::string rest = trim(a.substr(5 + dir.size()));
    until = startsWith(rest, "until ") ? trim(rest.substr(6)) : rest;
    return rest.empty() || startsWith(rest, "until ");
}

// Empty when the action is one a player does; otherwise why not.
std::string actionError(const std::string& a) {
    std::string dir, until;
    if (startsWith(a, "walk ")) {
        if (!parseWalk(a, dir, until)) return "a walk goes left or right, to the next scene or `until` a condition";
        return until.empty() || validCondition(until) ? "" : "not a condition";
    }
    if (startsWith(a, "wait until ")) return validCondition(trim(a.substr(11))) ? "" : "not a condition";
    ParsedLine p = parseScenarioLine(a);
    if (p.kind != ParsedLine::Kind::Command) return p.kind == ParsedLine::Kind::Error ? p.error : "no action";
    // Expectations and other commands parse as well, but a rule may act on the game through these
    // inputs alone.
    switch (p.command.op) {
        case Op::Wait: case Op::Move: case Op::Press: case Op::Release: case Op::Tap: case Op::Touch:
        case Op::KeyDown: case Op::KeyUp: case Op::Tilt:
            return {};
        default: return "not a player's input";
    }
}

std::string where(Engine& e) {
    return "in scene " + std::to_string(e.currentSceneId()) + " \"" + e.currentSceneName() + "\" at step " +
           e.getGameAttribute(attr::StoryStep).text();
}

// Scene and game attributes in one text, compared to tell whether the story moved. Time is not
// added here, so a player who merely waits does not change the state by that.
std::string stateOf(Engine& e) {
    std::string s = std::to_string(e.currentSceneId());
    for (const auto& [k, v] : e.gameAttributes()) s += "|" + k + "=" + v.text();
    return s;
}

}  // namespace

// ---------------------------------------------------------------- reading

Route readRoute(std::istream& in, const std::string& name) {
    Route route;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        if (trim(line).empty()) continue;
        auto fail = [&](const std::string& why) {
            route.errors.push_back(name + ":" + std::to_string(lineNo) + ": " + why);
        };
        // Empty columns are kept so that a rule without conditions still has three. Its `when`
        // then comes out empty, and such a rule holds at once.
        std::vector<std::string> cols = split(line, '|', true);
        if (cols.size() != 3) {
            fail("a rule is SCENE | CONDITIONS | ACTIONS");
            continue;
        }
        RouteRule r;
        r.line = lineNo;
        char tail = 0;
        if (std::sscanf(cols[0].c_str(), "%d%c", &r.scene, &tail) != 1) {
            fail("no scene number: " + cols[0]);
            continue;
        }
        r.when = split(cols[1], ',');
        r.actions = split(cols[2], ';');
        size_t before = route.errors.size();
        for (const auto& c : r.when)
            if (!validCondition(c)) fail("not a condition: " + c);
        for (const auto& a : r.actions)
            if (auto why = actionError(a); !why.empty()) fail(why + ": " + a);
        if (r.actions.empty()) fail("no action");
        // A rule with a single bad part is dropped whole, while reading goes on so that one run
        // reports the errors of the whole file.
        if (route.errors.size() == before) route.rules.push_back(std::move(r));
    }
    return route;
}

// ---------------------------------------------------------------- playing

RoutePlayer::RoutePlayer(RecordedPlay& play, const std::vector<RouteRule>& rules) : p_(play), rules_(rules) {
    // The callback just stores the text; playToTheEnd finds it at its next turn. Both the play and
    // the rules are held by reference and must outlive the player.
    p_.watch({[this](const std::string& text) { faults_.push_back(text); }, {}});
}

// The callback holds `this`, so it has to be gone before the player is.
RoutePlayer::~RoutePlayer() { p_.watch({}); }

std::string RoutePlayer::playToTheEnd() {
    p_.run("boot");
    bool creditsSeen = false;
    std::set<size_t> fired;             // rules run in this visit
    std::map<std::string, int> visits;  // visits begun in each state
    long long visit = -2;
    std::string lastState;
    // With -1000 the first turn already takes a look, even at time 0.
    double unchangedSince = 0, lastLookMs = -1000;
    for (;;) {
        Engine* e = p_.engine();
        if (!e) return "the game did not start";
        if (!faults_.empty()) return "an exception reached the script boundary " + where(*e) + ": " + faults_.front();
        int scene = e->currentSceneId();
        if (scene == scene::EndCredits) creditsSeen = true;
        // The title menu counts as the end once the credits have been seen; before that it is a
        // scene like others, with rules of its own.
        if (creditsSeen && scene == scene::StartMenu) return {};
        if (double step = e->getGameAttribute(attr::StoryStep).numeric(); step > kLastStoryStep)
            return "the story step ran past " + std::to_string(kLastStoryStep) + " " + where(*e);
        if (e->timeMs() > kLongestStoryMs) return "the story did not end within an hour, " + where(*e);
        if (p_.visit() != visit) {
            visit = p_.visit();
            fired.clear();
            // The sixth visit begun in the same state gives up. Clearing `fired` above lets rules
            // run again in a new visit, so without this count a loop of scenes could go on until
            // the hour is over.
            if (++visits[stateOf(*e)] > kMostVisits) return "round in circles " + where(*e);
        }
        if (e->timeMs() - lastLookMs >= 1000) {
            lastLookMs = e->timeMs();
            std::string state = stateOf(*e);
            if (state != lastState) {
                lastState = state;
                unchangedSince = e->timeMs();
            } else if (e->timeMs() - unchangedSince > kStrandedMs) {
                return "stranded " + where(*e) + ": nothing changed for " + formatNumber(kStrandedMs / 1000) + " s";
            }
        }
        const RouteRule* rule = nullptr;
        for (size_t i = 0; i < rules_.size() && !rule; ++i) {
            const RouteRule& r = rules_[i];
            if (r.scene != scene || fired.count(i)) continue;
            // No conditions leaves this true. After the first false one the rest are not
            // evaluated.
            bool all = true;
            for (const auto& c : r.when) all = all && holds(c);
            if (all) {
                rule = &r;
                // Marked before its actions run, so a rule that changes nothing gives way to later
                // rules instead of repeating in this visit.
                fired.insert(i);
            }
        }
        if (!rule) {
            // Time has to pass here, or the loop would spin on the same picture; a `time`
            // condition may hold at a later turn.
            p_.wait(kSliceMs);
            continue;
        }
        p_.run("# route line " + std::to_string(rule->line));
        for (const auto& a : rule->actions) {
            if (auto why = act(a); !why.empty()) return why + " " + where(*p_.engine());
            if (p_.visit() != visit) break;  // the rest was meant for the scene just left
        }
    }
}

bool RoutePlayer::holds(const std::string& c) {
    if (startsWith(c, "not ")) return !holds(c.substr(4));
    Engine& e = *p_.engine();
    double a = 0, b = 0, step = e.getGameAttribute(attr::StoryStep).numeric();
    switch (conditionKind(c, a, b)) {
        case CondKind::Steps: return step >= a && step <= b;
        case CondKind::Step: return step == a;
        // Holds from that moment on, not at one instant, so a look every 10 ms cannot miss it.
        case CondKind::Time: return e.sceneTimeMs() >= a;
        case CondKind::Expectation: break;
    }
    return p_.holds(c);
}

// Runs one action; empty when it ran, otherwise why the route cannot go on.
std::string RoutePlayer::act(const std::string& a) {
    // Taken before any waiting, so that a change of scene at any point of the action shows.
    long long visit = p_.visit();
    ParsedLine line = parseScenarioLine(a);
    std::string dir, until;
    bool walk = parseWalk(a, dir, until);
    bool pointer = line.kind == ParsedLine::Kind::Command &&
                   (line.command.op == Op::Tap || line.command.op == Op::Touch || line.command.op == Op::Press);
    if (walk || pointer) {
        // A scene that changes during the wait drops the action without an error. A fade that
        // outlasts the limit does not stop it: the result is not used, and the action goes ahead.
        waitFor([&] { return p_.visit() != visit || !p_.engine()->transitionRunning(); });
        if (p_.visit() != visit) return {};
    }
    if (walk) {
        p_.run("key down \"" + dir + "\"");
        waitFor([&] { return p_.visit() != visit || (!until.empty() && holds(until)); });
        // Released whether the scene changed, the condition held or the time ran out; otherwise
        // the key would stay down for the actions that follow. A walk that runs out of time is not
        // an error here.
        p_.run("key up \"" + dir + "\"");
        return {};
    }
    if (startsWith(a, "wait until ")) {
        std::string condition = trim(a.substr(11));
        // Leaving the scene ends this wait as well, and the visit is compared first so that the
        // condition is not tested in the wrong scene.
        if (!waitFor([&] { return p_.visit() != visit || holds(condition); }))
            return "waited " + formatNumber(kLongestActionMs / 1000) + " s for " + condition;
        return {};
    }
    if (line.command.op == Op::Wait) {
        p_.wait(line.command.x);
        return {};
    }
    if (!p_.run(a)) return "could not " + a;
    return {};
}

// Tests before each slice and once more after the last, so a condition already true costs no game
// time. The limit counts slices asked for: 300000 / 10 gives 30000 waits.
template <class Pred>
bool RoutePlayer::waitFor(Pred done) {
    for (double waited = 0; waited < kLongestActionMs; waited += kSliceMs) {
        if (done()) return true;
        p_.wait(kSliceMs);
    }
    return done();
}

}  // namespace mw::reliability
