/*
 * Runs scenario scripts on a HeadlessSession and reports each command or expectation that fails. A
 * script comes in whole through runText or line by line through runLine, and execute passes each
 * parsed command to perform or expectation. The helpers share one convention: an empty optional
 * means success, and a text says what was found instead, which ends up in the FAIL line. The
 * session is created by the first `boot` or `scene`; attributes set before that are collected and
 * handed to its start. begin resets the state of a run, so a caller going line by line starts with
 * it, while runText calls it itself.
 */
#include "scenario/ScenarioRunner.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/Actor.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SaveStore.h"

namespace mw {

namespace {

using Op = ScenarioCommand::Op;

// ---------------------------------------------------------------- running

std::string describe(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None: return "unset";
        case ValueKind::Null: return "null";
        // The quotes let a FAIL line show the text "5" apart from the number 5.
        case ValueKind::Text: return "\"" + v.text() + "\"";
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Number: return v.text();
        case ValueKind::List: return "a list";
        default: return "an object reference";
    }
}

// The tolerance grows with `b`, the wanted value, once that is beyond 1: wanting 1000000 allows a
// difference of 0.001, wanting 0 allows 1e-9.
bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// Numbers and booleans compare as numbers, texts letter for letter.
bool matches(const Value& got, const Value& want) {
    // A wanted text never matches a number, even one that prints the same, nor does a wanted
    // number match a text.
    if (want.isText()) return got.isText() && got.text() == want.text();
    // An absent value, a list or an object is none of these kinds, so it matches no number, not
    // even 0.
    bool numeric = got.kind() == ValueKind::Int || got.kind() == ValueKind::Number || got.kind() == ValueKind::Bool;
    return numeric && sameNumber(got.numeric(), want.numeric());
}

std::string num(double d) { return formatNumber(d); }

// The extra 1e-9 lets a difference of just `tol` pass despite rounding: 0.51 - 0.5 comes out
// slightly above 0.01 in doubles.
bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol + 1e-9; }

// Passes over empty entries and actors no longer alive. A null result therefore means either gone
// or never there; layoutHasActor tells the two apart.
ActorPtr findActor(Engine& e, int n) {
    for (const auto& a : e.actors())
        if (a && a->number() == n && a->isAlive()) return a;
    return nullptr;
}

RegionPtr findRegion(Engine& e, int n) {
    // find and not [], which would add an empty entry for a number that is not there.
    auto it = e.regions().find(n);
    if (it == e.regions().end() || !it->second || !it->second->isAlive()) return nullptr;
    return it->second;
}

// Asks the data of the current scene, not the running actors, so an actor that has died is still
// found by its number.
bool layoutHasActor(const Engine& e, int n) {
    auto it = e.data().scenes.find(e.currentSceneId());
    if (it == e.data().scenes.end()) return false;
    for (const auto& a : it->second.actors)
        if (a.number == n) return true;
    return false;
}

std::string sceneText(const Engine& e) {
    return std::to_string(e.currentSceneId()) + " \"" + e.currentSceneName() + "\"";
}

const char* kNotStarted = "nothing: the game has not started (boot or scene first)";
const char* kSaveSlot = "mySave";
constexpr double kLongestWaitMs = 3600000;  // one simulated hour

// The screen pixel a pointer command aims at, or why it cannot.
std::optional<std::string> aim(Engine& e, const ScenarioTarget& t, double& x, double& y) {
    switch (t.kind) {
        case ScenarioTarget::Kind::Point:
            x = t.x;
            y = t.y;
            return std::nullopt;
        case ScenarioTarget::Kind::Region: {
            auto r = findRegion(e, t.n);
            if (!r) return "no region " + std::to_string(t.n) + " in scene " + sceneText(e);
            // The centre is in scene coordinates; taking off the scroll position gives the pixel.
            // A centre at 500 with the screen at 200 is aimed at as 300.
            x = r->getXCenter() - e.screenX();
            y = r->getYCenter() - e.screenY();
            return std::nullopt;
        }
        case ScenarioTarget::Kind::Actor: {
            auto a = findActor(e, t.n);
            if (!a) return "no actor " + std::to_string(t.n) + " in scene " + sceneText(e);
            x = a->getXCenter();
            y = a->getYCenter();
            // An anchored actor's position does not follow the scroll, so it is used as a screen
            // pixel unchanged.
            if (!a->isAnchored()) {
                x -= e.screenX();
                y -= e.screenY();
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// `move`, `press`, `tap` and `touch`: the pointer's events, a frame after each where the
// command takes its time.
std::optional<std::string> point(HeadlessSession& s, const ScenarioCommand& c) {
    double x = 0, y = 0;
    // With no target found, no event is sent and no frame runs. The pixel is worked out once, so a
    // tap lets go where it pressed even if the target moves during the frames between.
    if (auto f = aim(s.engine(), c.target, x, y)) return f;
    InputState& in = s.engine().input();
    switch (c.op) {
        case Op::Move:
            in.pointerMove(x, y);
            s.frame();
            break;
        // Runs no frame: the press stays in the input state until a later command, such as `wait`,
        // runs one.
        case Op::Press: in.pointerDown(x, y); break;
        // Three frames: the pointer arrives, presses and lets go. The frame after the move lets
        // the game see the pointer over the target before the press.
        case Op::Tap:
            in.pointerMove(x, y);
            s.frame();
            in.pointerDown(x, y);
            s.frame();
            in.pointerUp(x, y);
            s.frame();
            break;
        // Two frames and no move first, so the press is the first the game hears of this position.
        case Op::Touch:
            in.pointerDown(x, y);
            s.frame();
            in.pointerUp(x, y);
            s.frame();
            break;
        default: break;
    }
    return std::nullopt;
}

// `key down` and `key up`: the control's first key.
std::optional<std::string> key(InputState& in, const ScenarioCommand& c) {
    for (const auto& [control, keys] : in.controls()) {
        if (control != c.name) continue;
        // front() on an empty list is undefined, so a control without keys has to leave here.
        if (keys.empty()) return "control \"" + c.name + "\" has no key";
        if (c.op == Op::KeyDown)
            in.keyDown(keys.front());
        else
            in.keyUp(keys.front());
        return std::nullopt;
    }
    return "no control \"" + c.name + "\"";
}

std::optional<std::string> place(Engine& e, const ScenarioCommand& c) {
    auto a = findActor(e, c.n);
    if (!a) return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
    if (c.op == Op::PlaceAt) {
        // The numbers go straight to setLocation; the region form below works from centres
        // instead.
        a->setLocation(c.x, c.y);
        return std::nullopt;
    }
    auto r = findRegion(e, c.m);
    if (!r) return "no region " + std::to_string(c.m) + " in scene " + sceneText(e);
    // Half the actor's size is taken off so that the two centres meet: a region centred at x 100
    // and an actor 40 wide give a location of 80.
    a->setLocation(r->getXCenter() - a->getWidth() / 2, r->getYCenter() - a->getHeight() / 2);
    return std::nullopt;
}

// `attr` and `score`.
std::optional<std::string> expectAttribute(Engine& e, const ScenarioCommand& c) {
    Value got;
    // The score comes from the scene's Score Manager behaviour where there is one, and otherwise
    // from the game attribute.
    if (c.op == Op::ExpectScore)
        got = e.sceneHasBehavior("Score Manager") ? e.sayToScene("Score Manager", "_customBlock_GetScore", Value::newList())
                                                  : e.getGameAttribute("INTERNALGLOBALSCORE");
    else
        got = e.getGameAttribute(c.name);
    // `unset` asks for a value that is absent; the other two forms compare through matches.
    const bool held = c.op == Op::ExpectAttrUnset ? got.isAbsent() : matches(got, c.value);
    if (held) return std::nullopt;
    return describe(got);
}

// Where an actor or a region is, or that an actor has gone.
std::optional<std::string> expectPlace(Engine& e, const ScenarioCommand& c) {
    if (c.op == Op::ExpectRegionAt) {
        auto r = findRegion(e, c.n);
        if (!r) return "no region " + std::to_string(c.n) + " in scene " + sceneText(e);
        // Half a pixel either way is accepted, so a wanted 100 holds from 99.5 to 100.5.
        if (near(r->getX(), c.x, 0.5) && near(r->getY(), c.y, 0.5)) return std::nullopt;
        return num(r->getX()) + " " + num(r->getY());
    }
    auto a = findActor(e, c.n);
    if (c.op == Op::ExpectActorGone) {
        if (a) return "actor " + std::to_string(c.n) + " alive at " + num(a->getX()) + " " + num(a->getY());
        // Gone holds only for an actor the scene's layout lists. Without this a mistyped number
        // would pass, since no such actor is alive either.
        if (layoutHasActor(e, c.n)) return std::nullopt;
        return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
    }
    if (!a) return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
    // The axis the command does not name counts as right. It has to be skipped, because the parser
    // put the one number into both `x` and `y`.
    bool okX = c.op == Op::ExpectActorY || near(a->getX(), c.x, 0.5);
    bool okY = c.op == Op::ExpectActorX || near(a->getY(), c.y, 0.5);
    if (okX && okY) return std::nullopt;
    if (c.op == Op::ExpectActorX) return "x " + num(a->getX());
    if (c.op == Op::ExpectActorY) return "y " + num(a->getY());
    return num(a->getX()) + " " + num(a->getY());
}

// A channel's sound, volume or level, or a sound played since the start.
std::optional<std::string> expectSound(const Channels& channels, const ScenarioCommand& c) {
    // Handled ahead of the channel checks, as it concerns no single channel. On failure the sounds
    // that were played are listed.
    if (c.op == Op::ExpectPlayed) {
        if (channels.wasPlayed(c.m)) return std::nullopt;
        std::string got;
        for (const auto& p : channels.played()) {
            if (!got.empty()) got += ", ";
            got += std::to_string(p.soundId);
        }
        return got.empty() ? std::string("no sound played") : "only " + got;
    }
    // The number comes from the script unchecked, so it must be tested before it is used to fetch
    // a channel.
    if (c.n < 0 || c.n >= Channels::kCount) return "no channel " + std::to_string(c.n) + " (0 to 31)";
    const Channel& ch = channels.channel(c.n);
    // What the channel holds, in words for a FAIL line; shared by `playing` and `silent`.
    auto holding = [&] {
        return ch.sound ? "sound " + std::to_string(ch.sound->id) + (ch.loop ? " looping" : " playing")
                        : std::string("silence");
    };
    switch (c.op) {
        case Op::ExpectChannelPlaying:
            if (ch.sound && ch.sound->id == c.m) return std::nullopt;
            return holding();
        case Op::ExpectChannelSilent:
            if (!ch.sound) return std::nullopt;
            return holding();
        case Op::ExpectChannelVolume:
            if (near(ch.volume, c.x, 0.01)) return std::nullopt;
            return "volume " + num(ch.volume);
        // Only `level` is left here: `played` returned above, and the other channel forms have
        // their own cases.
        default:
            if (near(ch.level, c.x, 0.01)) return std::nullopt;
            return "level " + num(ch.level);
    }
}

}  // namespace

// ---------------------------------------------------------------- the runner

ScenarioRunner::ScenarioRunner(GameData data, std::string saveDir, std::ostream& out)
    : data_(std::move(data)), saveDir_(std::move(saveDir)), out_(out) {}

ScenarioRunner::~ScenarioRunner() = default;

// Returns 2 when the file cannot be read, the same as for a script with wrong lines, and otherwise
// the result of runText.
int ScenarioRunner::runFile(const std::string& path) {
    // stdio rather than a stream: a stream takes a folder, or a read that fails half-way,
    // for an empty script, which would then pass with nothing checked
    std::string text;
    // Cleared so that an older error is not reported for this file. Where the library leaves errno
    // at 0 on a failure, EIO stands in, so `err` cannot be 0 by mistake.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    int err = f ? 0 : (errno ? errno : EIO);
    if (f) {
        char buf[8192];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        // fread gives 0 both at the end and on an error, and only ferror tells them apart. This is
        // also where a folder shows up if fopen accepted it.
        if (std::ferror(f)) err = errno ? errno : EIO;
        std::fclose(f);
    }
    if (err) {
        out_ << path << ":0: error: cannot read the file (" << std::strerror(err) << ")" << std::endl;
        return 2;
    }
    return runText(path, text);
}

// The old session goes before the log is cleared, so that a line logged while it is torn down
// cannot satisfy an `expect log` of the next run. The watch is kept.
void ScenarioRunner::begin(const std::string& name) {
    file_ = name;
    passed_ = failed_ = 0;
    session_.reset();
    pendingAttrs_.clear();
    lineNo_ = 0;
    Log::clear();
}

// Runs one line at once, with no look at what follows. False means the line could not be read; a
// command that ran and failed still gives true and is counted in failed_. Blank lines advance the
// number too, which keeps reports in step with the source.
bool ScenarioRunner::runLine(const std::string& line) {
    ParsedLine p = parseScenarioLine(line);
    ++lineNo_;
    if (p.kind == ParsedLine::Kind::Error) {
        out_ << file_ << ":" << lineNo_ << ": error: " << p.error << std::endl;
        return false;
    }
    if (p.kind == ParsedLine::Kind::Command) {
        p.command.line = lineNo_;
        execute(p.command);
    }
    return true;
}

// Asks without a trace: nothing is counted or printed. `holds("score 10")` is read as `expect
// score 10`; a text that is no valid expectation, or one that throws a standard exception, counts
// as not holding.
bool ScenarioRunner::holds(const std::string& expectation) {
    ParsedLine p = parseScenarioLine("expect " + expectation);
    if (p.kind != ParsedLine::Kind::Command || !p.command.isExpectation()) return false;
    try {
        // The call returns the reason for a failure, so an empty result is the good one.
        return !this->expectation(p.command);
    } catch (const std::exception&) {
        return false;
    }
}

int ScenarioRunner::runText(const std::string& name, const std::string& text) {
    begin(name);

    // the whole script is read first: a wrong line stops it before anything runs
    std::vector<ScenarioCommand> commands;
    bool wrong = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
        // command.
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        ParsedLine p = parseScenarioLine(line);
        if (p.kind == ParsedLine::Kind::Error) {
            out_ << name << ":" << lineNo << ": error: " << p.error << std::endl;
            // The loop goes on, so one run reports all the wrong lines.
            wrong = true;
        } else if (p.kind == ParsedLine::Kind::Command) {
            p.command.line = lineNo;
            commands.push_back(std::move(p.command));
        }
    }
    // Results: 2 when a line was wrong and nothing ran, 1 when something failed, 0 otherwise.
    if (wrong) return 2;

    for (const auto& c : commands) execute(c);
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ > 0 ? 1 : 0;
}

void ScenarioRunner::fail(const ScenarioCommand& c, const std::string& got) {
    ++failed_;
    out_ << "FAIL " << file_ << ":" << c.line << ": " << c.text << ": got " << got << std::endl;
}

// An exception becomes the failure of its own line, so the commands after it still run. Commands
// count only when they fail, expectations either way: a `boot`, a `wait` and one expectation that
// holds give "1 passed, 0 failed".
void ScenarioRunner::execute(const ScenarioCommand& c) {
    std::optional<std::string> failure;
    try {
        failure = c.isExpectation() ? expectation(c) : perform(c);
    } catch (const std::exception& ex) {
        failure = std::string("an error: ") + ex.what();
    } catch (...) {
        failure = "an unknown error";
    }
    if (failure)
        fail(c, *failure);
    else if (c.isExpectation())
        ++passed_;
}

// Kept as well as applied: startOrSwitch hands it to the engine of each session started later.
void ScenarioRunner::setWatch(Engine::Watch w) {
    watch_ = std::move(w);
    if (session_) session_->engine().setWatch(watch_);
}

// ---------------------------------------------------------------- commands

std::optional<std::string> ScenarioRunner::perform(const ScenarioCommand& c) {
    // These commands also work before the game has started; the rest are turned away by the
    // running() test below.
    switch (c.op) {
        case Op::Boot:
        case Op::Scene: return startOrSwitch(c);
        case Op::Set:
            if (running())
                session_->engine().setGameAttribute(c.name, c.value);
            else
                pendingAttrs_[c.name] = c.value;
            return std::nullopt;
        case Op::Dump:
            out_ << (running() ? session_->engine().dumpJson() : std::string("{}")) << std::endl;
            return std::nullopt;
        default: break;
    }
    if (!running()) return std::string(kNotStarted);
    HeadlessSession& s = *session_;
    switch (c.op) {
        case Op::Wait:
            // a slip of the keyboard should fail the line, not keep the run going for days
            if (c.x > kLongestWaitMs) return "a wait of " + num(c.x) + " ms; at most " + num(kLongestWaitMs) + " ms";
            s.runFor(c.x);
            return std::nullopt;
        case Op::Release: {
            InputState& in = s.engine().input();
            // The release happens where the pointer already is. Like `press`, it runs no frame.
            in.pointerUp(in.pointer().x, in.pointer().y);
            return std::nullopt;
        }
        case Op::Move:
        case Op::Press:
        case Op::Tap:
        case Op::Touch: return point(s, c);
        case Op::KeyDown:
        case Op::KeyUp: return key(s.engine().input(), c);
        case Op::Tilt: s.engine().input().accelerometer(c.x, c.y); return std::nullopt;
        case Op::PlaceOnRegion:
        case Op::PlaceAt: return place(s.engine(), c);
        default: break;
    }
    return std::nullopt;
}

// `boot` and the first `scene` start the game; a later `scene` switches at once.
std::optional<std::string> ScenarioRunner::startOrSwitch(const ScenarioCommand& c) {
    // Checked before anything changes, so a wrong number leaves a running game in its scene and
    // starts none.
    if (c.op == Op::Scene && !data_.scenes.count(c.n)) return "no scene " + std::to_string(c.n) + " in the game data";
    if (running()) {
        if (c.op == Op::Boot) return std::string("a second boot: the game is already running");
        session_->engine().switchNow(c.n);
        return std::nullopt;
    }
    session_.reset();  // an engine left from a failed start goes before the next one
    // The session takes the data by value, so this passes a copy and data_ remains for the next
    // start.
    session_ = std::make_unique<HeadlessSession>(data_, saveDir_);
    // Both settings must be in place before start, which already loads a scene.
    session_->engine().saves().setDurable(durableSaves_);
    session_->engine().setWatch(watch_);
    // For `boot` no scene is given, and the session loads the game's initial one. The pending
    // attributes are applied after the data's own values, so they win.
    session_->start(c.op == Op::Scene ? std::optional<int>(c.n) : std::nullopt, pendingAttrs_);
    return std::nullopt;
}

// ---------------------------------------------------------------- expectations

std::optional<std::string> ScenarioRunner::expectation(const ScenarioCommand& c) {
    // the log and the save slot can be read before the game starts
    switch (c.op) {
        case Op::ExpectLog:
            // Searches whatever has been logged since begin cleared the log.
            if (Log::contains(c.name)) return std::nullopt;
            return std::string("no logged line containing it (") + std::to_string(Log::lines().size()) + " lines)";
        case Op::ExpectSaved:
        case Op::ExpectSavedUnset: return expectSaved(c);
        default: break;
    }
    // The remaining expectations ask the engine, so before a start they fail with this text.
    if (!running()) return std::string(kNotStarted);
    Engine& e = session_->engine();
    switch (c.op) {
        case Op::ExpectScene:
            if (e.currentSceneId() == c.n) return std::nullopt;
            return sceneText(e);
        case Op::ExpectAttr:
        case Op::ExpectAttrUnset:
        case Op::ExpectScore: return expectAttribute(e, c);
        case Op::ExpectActorAt:
        case Op::ExpectActorX:
        case Op::ExpectActorY:
        case Op::ExpectActorGone:
        case Op::ExpectRegionAt: return expectPlace(e, c);
        case Op::ExpectChannelPlaying:
        case Op::ExpectChannelSilent:
        case Op::ExpectChannelVolume:
        case Op::ExpectChannelLevel:
        case Op::ExpectPlayed: return expectSound(e.channels(), c);
        default: break;
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::expectSaved(const ScenarioCommand& c) {
    // Empty when there is no save to read, which is different from a save that lacks the name.
    std::optional<std::map<std::string, Value>> slot;
    // A running game is asked through its own store; before the start a temporary store reads the
    // same slot from the save folder.
    if (running())
        slot = session_->engine().saves().read(kSaveSlot);
    else
        slot = SaveStore(saveDir_).read(kSaveSlot);
    // Stays absent when there is no save or the name is not in it.
    Value got;
    if (slot) {
        auto it = slot->find(c.name);
        if (it != slot->end()) got = it->second;
    }
    // Comes before the test for a missing save, because with no save at all the name is unset too
    // and the expectation holds.
    if (c.op == Op::ExpectSavedUnset) {
        if (got.isAbsent()) return std::nullopt;
        return describe(got);
    }
    if (!slot) return std::string("no save in the slot \"mySave\"");
    if (matches(got, c.value)) return std::nullopt;
    return describe(got);
}

}  // namespace mw
