// The save sweep: every distinct save the whole-story scenario writes is taken up in a fresh
// game by Continue from the title menu and played on, as a player would, to the end credits
// and back to the title menu. What to do in each scene at each point of the story is the
// route file's; the inputs are only taps, touches, presses, held keys, tilts and waits.
//
//   marrowdeep_sweep [--data DIR] [--story FILE] [--route FILE] [--work DIR] [--collect | --shard I/N]
//
// --collect plays the story and keeps its saves under WORK/saves for the shards to share;
// without them a run collects its own. A shard takes the saves whose number is I modulo N.
// Exit 0 when every save taken reached the end, 1 when one did not (its script and slot are
// kept under WORK), 2 on a wrong argument, route or story.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Names.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "tests/reliability/RecordedPlay.h"

namespace mw::reliability {
namespace {

using namespace mw::names;
using Op = ScenarioCommand::Op;

constexpr const char* kSlot = SaveSlot;
constexpr double kSliceMs = 10;               // how often the helper looks at the screen
constexpr double kLongestActionMs = 300000;   // a walk or a wait that never ends
constexpr double kStrandedMs = 240000;        // nothing changed for this long: stranded
constexpr double kLongestStoryMs = 3600000;   // from the boot to the title menu again
constexpr int kMostVisits = 5;                // scene visits begun in the same state

// ---------------------------------------------------------------- the route

// One line of the route: in `scene`, when every condition holds, the actions, once a visit.
struct Rule {
    int scene = 0;
    std::vector<std::string> when;
    std::vector<std::string> actions;
    int line = 0;
};

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Splits at `sep` outside double quotes; empty parts are dropped.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (c == sep && !quoted) {
            if (!trim(cur).empty()) parts.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!trim(cur).empty()) parts.push_back(trim(cur));
    return parts;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// `step N`, `step A-B`, `time MS` (of the scene), `not C`, or an expectation without "expect ".
bool validCondition(const std::string& c) {
    if (startsWith(c, "not ")) return validCondition(c.substr(4));
    double a = 0, b = 0;
    char tail = 0;
    if (std::sscanf(c.c_str(), "step %lf-%lf%c", &a, &b, &tail) == 2) return true;
    if (std::sscanf(c.c_str(), "step %lf%c", &a, &tail) == 1) return true;
    if (std::sscanf(c.c_str(), "time %lf%c", &a, &tail) == 1) return true;
    ParsedLine p = parseScenarioLine("expect " + c);
    return p.kind == ParsedLine::Kind::Command && p.command.isExpectation();
}

// What a player does: pointer, keys, tilt and waits; the helper's own `walk` and `wait until`.
std::string actionError(const std::string& a) {
    if (startsWith(a, "walk left") || startsWith(a, "walk right")) {
        std::string rest = trim(a.substr(a[5] == 'l' ? 9 : 10));
        if (rest.empty()) return {};
        if (startsWith(rest, "until ") && validCondition(trim(rest.substr(6)))) return {};
        return "a walk ends at the next scene or `until` a condition";
    }
    if (startsWith(a, "wait until ")) return validCondition(trim(a.substr(11))) ? "" : "not a condition";
    ParsedLine p = parseScenarioLine(a);
    if (p.kind != ParsedLine::Kind::Command) return p.kind == ParsedLine::Kind::Error ? p.error : "empty";
    switch (p.command.op) {
        case Op::Wait: case Op::Move: case Op::Press: case Op::Release: case Op::Tap: case Op::Touch:
        case Op::KeyDown: case Op::KeyUp: case Op::Tilt:
            return {};
        default: return "not a player's input";
    }
}

// Lines `SCENE | CONDITION, ... | ACTION; ...`; `#` starts a comment outside quotes.
std::vector<Rule> loadRoute(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read the route\n";
        std::exit(2);
    }
    std::vector<Rule> rules;
    bool wrong = false;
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
            std::cerr << path << ":" << lineNo << ": " << why << "\n";
            wrong = true;
        };
        std::vector<std::string> cols;
        std::string cur;
        quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (c == '|' && !quoted) {
                cols.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        cols.push_back(cur);
        if (cols.size() != 3) {
            fail("a rule is SCENE | CONDITIONS | ACTIONS");
            continue;
        }
        Rule r;
        r.line = lineNo;
        try {
            r.scene = std::stoi(trim(cols[0]));
        } catch (const std::exception&) {
            fail("no scene number");
            continue;
        }
        r.when = split(cols[1], ',');
        r.actions = split(cols[2], ';');
        for (const auto& c : r.when)
            if (!validCondition(c)) fail("not a condition: " + c);
        for (const auto& a : r.actions)
            if (auto why = actionError(a); !why.empty()) fail(why + ": " + a);
        if (r.actions.empty()) fail("no action");
        rules.push_back(std::move(r));
    }
    if (wrong) std::exit(2);
    return rules;
}

// ---------------------------------------------------------------- playing the route

class RoutePlayer {
public:
    RoutePlayer(RecordedPlay& play, const std::vector<Rule>& rules) : p_(play), rules_(rules) {}

    // Boots, and plays until the title menu comes back after the end credits. Empty when it
    // did; otherwise why not.
    std::string playToTheEnd() {
        p_.run("boot");
        bool creditsSeen = false;
        std::set<size_t> fired;               // rules run in this visit
        std::map<std::string, int> visits;    // visits begun in each state
        long long visit = -2;
        std::string lastState;
        double unchangedSince = 0, lastLookMs = -1000;
        for (;;) {
            Engine* e = p_.engine();
            if (!e) return "the game did not start";
            int scene = e->currentSceneId();
            if (scene == scene::EndCredits) creditsSeen = true;
            if (creditsSeen && scene == scene::StartMenu) return {};
            if (e->timeMs() > kLongestStoryMs) return "the story did not end within an hour " + where(*e);
            if (p_.visit() != visit) {
                visit = p_.visit();
                fired.clear();
                if (++visits[stateOf(*e)] > kMostVisits) return "round in circles " + where(*e);
            }
            if (e->timeMs() - lastLookMs >= 1000) {
                lastLookMs = e->timeMs();
                std::string state = stateOf(*e);
                if (state != lastState) {
                    lastState = state;
                    unchangedSince = e->timeMs();
                } else if (e->timeMs() - unchangedSince > kStrandedMs) {
                    return "stranded " + where(*e) + ": nothing changed for " +
                           formatNumber(kStrandedMs / 1000) + " s";
                }
            }
            const Rule* rule = nullptr;
            for (size_t i = 0; i < rules_.size() && !rule; ++i) {
                const Rule& r = rules_[i];
                if (r.scene != scene || fired.count(i)) continue;
                bool all = true;
                for (const auto& c : r.when) all = all && holds(c);
                if (all) {
                    rule = &r;
                    fired.insert(i);
                }
            }
            if (!rule) {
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

private:
    bool holds(const std::string& c) {
        if (startsWith(c, "not ")) return !holds(c.substr(4));
        Engine& e = *p_.engine();
        double a = 0, b = 0;
        char tail = 0;
        double step = e.getGameAttribute(attr::StoryStep).numeric();
        if (std::sscanf(c.c_str(), "step %lf-%lf%c", &a, &b, &tail) == 2) return step >= a && step <= b;
        if (std::sscanf(c.c_str(), "step %lf%c", &a, &tail) == 1) return step == a;
        if (std::sscanf(c.c_str(), "time %lf%c", &a, &tail) == 1) return e.sceneTimeMs() >= a;
        return p_.holds(c);
    }

    // Runs one action; empty when it ran, otherwise why the route cannot go on.
    std::string act(const std::string& a) {
        long long visit = p_.visit();
        ParsedLine line = parseScenarioLine(a);
        bool walk = startsWith(a, "walk ");
        if (walk || line.command.op == Op::Tap || line.command.op == Op::Touch || line.command.op == Op::Press) {
            // a player waits for the picture to come up before setting off or tapping
            waitFor([&] { return p_.visit() != visit || !p_.engine()->transitionRunning(); });
            if (p_.visit() != visit) return {};
        }
        if (walk) {
            std::string dir = startsWith(a, "walk left") ? "left" : "right";
            std::string rest = trim(a.substr(5 + dir.size()));
            std::string until = rest.empty() ? "" : trim(rest.substr(6));
            p_.run("key down \"" + dir + "\"");
            waitFor([&] { return p_.visit() != visit || (!until.empty() && holds(until)); });
            p_.run("key up \"" + dir + "\"");
            return {};
        }
        if (startsWith(a, "wait until ")) {
            std::string until = trim(a.substr(11));
            if (!waitFor([&] { return p_.visit() != visit || holds(until); }))
                return "waited " + formatNumber(kLongestActionMs / 1000) + " s for " + until;
            return {};
        }
        if (line.command.op == Op::Wait) {
            p_.wait(line.command.x);
            return {};
        }
        if (!p_.run(a)) return "could not " + a;
        return {};
    }

    template <class Pred>
    bool waitFor(Pred done) {
        for (double waited = 0; waited < kLongestActionMs; waited += kSliceMs) {
            if (done()) return true;
            p_.wait(kSliceMs);
        }
        return done();
    }

    static std::string where(Engine& e) {
        return "in scene " + std::to_string(e.currentSceneId()) + " \"" + e.currentSceneName() + "\" at step " +
               e.getGameAttribute(attr::StoryStep).text();
    }

    static std::string stateOf(Engine& e) {
        std::string s = std::to_string(e.currentSceneId());
        for (const auto& [k, v] : e.gameAttributes()) s += "|" + k + "=" + v.text();
        return s;
    }

    RecordedPlay& p_;
    const std::vector<Rule>& rules_;
};

// ---------------------------------------------------------------- the saves of the story

struct Save {
    AttrMap attrs;
    int storyLine = 0;  // the line of the story scenario during which it was written
    std::string name() const {
        auto w = attrs.find(attr::WhereAmI);
        auto s = attrs.find(attr::StoryStep);
        return "\"" + (w == attrs.end() ? std::string("?") : w->second.text()) + "\" at step " +
               (s == attrs.end() ? std::string("?") : s->second.text());
    }
};

std::string contentKey(const AttrMap& attrs) {
    std::string k;
    for (const auto& [name, v] : attrs) k += name + "=" + std::to_string(static_cast<int>(v.kind())) + v.text() + "\n";
    return k;
}

// Plays the story scenario and keeps each distinct save it writes, in order.
std::vector<Save> collectSaves(const GameData& data, const std::string& story, const std::string& work) {
    std::ifstream in(story);
    if (!in) {
        std::cerr << story << ": cannot read the story scenario\n";
        std::exit(2);
    }
    std::vector<Save> saves;
    std::set<std::string> seen;
    int lineNo = 0, writes = 0;
    Engine::setWatch({{}, [&](const std::string& slot, const AttrMap& attrs) {
                          if (slot != kSlot) return;
                          ++writes;
                          if (seen.insert(contentKey(attrs)).second) saves.push_back({attrs, lineNo});
                      }});
    RecordedPlay play(data, freshDir(work, "story"), story);
    bool ok = true;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        ok = play.run(line) && ok;
    }
    Engine::setWatch({});
    if (!ok) {
        std::cerr << "the story scenario does not play through:\n" << play.report();
        std::exit(2);
    }
    std::cout << story << " wrote " << saves.size() << " distinct saves in " << writes << " writes\n";
    return saves;
}

// The saves under WORK/saves: index.txt holds the story's line of each, NNN/ its slot.
void writeSaves(const std::vector<Save>& saves, const std::string& work) {
    std::string dir = freshDir(work, "saves");
    std::ofstream index(dir + "/index.txt");
    for (size_t i = 0; i < saves.size(); ++i) {
        SaveStore(freshDir(dir, std::to_string(i + 1))).write(kSlot, saves[i].attrs);
        index << saves[i].storyLine << "\n";
    }
}

std::vector<Save> readSaves(const std::string& work) {
    std::vector<Save> saves;
    std::ifstream index(work + "/saves/index.txt");
    int line = 0;
    while (index >> line) {
        auto attrs = SaveStore(work + "/saves/" + std::to_string(saves.size() + 1)).read(kSlot);
        if (!attrs) {
            std::cerr << work << "/saves: save " << saves.size() + 1 << " is missing; collect them again\n";
            std::exit(2);
        }
        saves.push_back({*attrs, line});
    }
    return saves;
}

// ---------------------------------------------------------------- one save

bool sweep(const GameData& data, const std::vector<Rule>& rules, const Save& save, size_t index, size_t count,
           const std::string& story, const std::string& work) {
    std::string dir = freshDir(work, "save-" + std::to_string(index));
    std::string playDir = freshDir(dir, "play");
    SaveStore(playDir).write(kSlot, save.attrs);
    RecordedPlay play(data, playDir, "continue.scn");
    std::string why = RoutePlayer(play, rules).playToTheEnd();
    if (why.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return true;
    }

    std::string startDir = freshDir(dir, "start");
    SaveStore(startDir).write(kSlot, save.attrs);
    std::string header = "Continue from save " + std::to_string(index) + " of " + std::to_string(count) + ", " +
                         save.name() + ", written at " + story + ":" + std::to_string(save.storyLine) +
                         "\n" + why;
    std::string scriptPath = dir + "/continue.scn";
    std::string script = play.script(header);
    std::ofstream(scriptPath) << script;
    // the end of the way there, where it went wrong
    size_t from = script.size();
    for (int lines = 0; from > 0 && lines <= 30; --from) lines += script[from - 1] == '\n';
    std::cout << "FAIL save " << index << " of " << count << " (" << save.name() << ", " << story << ":"
              << save.storyLine << "): " << why << "\n"
              << play.report() << "the end of its script:\n" << script.substr(from)
              << "replay: cp -r " << startDir << " " << dir << "/replay && marrowdeep --script " << scriptPath
              << " --save-dir " << dir << "/replay\n";
    return false;
}

}  // namespace
}  // namespace mw::reliability

int main(int argc, char** argv) {
    using namespace mw::reliability;
    std::string data = MW_SOURCE_DIR "/assets";
    std::string story = MW_SOURCE_DIR "/tests/scenarios/full_game.scn";
    std::string route = MW_SOURCE_DIR "/tests/reliability/story_route.txt";
    std::string work = "sweep";
    size_t shard = 0, shards = 1;
    bool collect = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) data = argv[++i];
        else if (a == "--story" && hasValue) story = argv[++i];
        else if (a == "--route" && hasValue) route = argv[++i];
        else if (a == "--work" && hasValue) work = argv[++i];
        else if (a == "--collect") collect = true;
        else if (a == "--shard" && hasValue && std::sscanf(argv[++i], "%zu/%zu", &shard, &shards) == 2 &&
                 shards > 0 && shard < shards) continue;
        else {
            std::cerr << "usage: marrowdeep_sweep [--data DIR] [--story FILE] [--route FILE] [--work DIR]\n"
                         "                        [--collect | --shard I/N]\n";
            return 2;
        }
    }
    auto started = std::chrono::steady_clock::now();
    mw::GameData game = loadGame(data);
    std::vector<Rule> rules = loadRoute(route);
    if (collect) {
        writeSaves(collectSaves(game, story, work), work);
        return 0;
    }
    std::vector<Save> saves = readSaves(work);
    if (saves.empty()) saves = collectSaves(game, story, work);
    size_t swept = 0, failed = 0;
    for (size_t i = shard; i < saves.size(); i += shards) {
        ++swept;
        if (!sweep(game, rules, saves[i], i + 1, saves.size(), story, work)) ++failed;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "swept " << swept << " of the story's " << saves.size() << " saves (shard " << shard + 1 << " of "
              << shards << "): " << swept - failed << " reached the end credits and the title menu, " << failed
              << " did not; " << mw::formatNumber(seconds) << " s\n";
    return failed ? 1 : 0;
}
