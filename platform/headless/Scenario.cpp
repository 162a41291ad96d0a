/*
 * Reads test scripts, one command a line, and runs them against a game on the simulated platform.
 * Each line is cut into tokens, a cursor walks these to fill one command, and a malformed line
 * ends the run before the game starts. The runner then executes the commands in order: actions
 * drive the engine or its frames, expectations compare its state and return what they found as the
 * failure text. A session owns platform and engine and derives the clock from counted frames. It
 * is built at the first boot or scene, so attributes set earlier are held back until then.
 */
#include "platform/headless/Scenario.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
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

// ---------------------------------------------------------------- lines and tokens

struct Token {
    std::string text;
    // Keeps a quoted "=" or "true" apart from the bare word, so that any text can be given as a
    // name or value.
    bool quoted = false;
};

// A string of blanks alone gives an empty one, as the first search finds nothing.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits a line into bare words, quoted texts and "=", stopping at a '#' outside quotes.
// `text` receives the line without its comment.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& text, std::string& error) {
    // end stays at the line's length unless a comment starts; it marks where the text kept for
    // failure reports stops.
    size_t i = 0, n = line.size(), end = n;
    while (i < n) {
        char c = line[i];
        // A '#' seen here is outside quotes, because the quoted branch consumes its text whole.
        if (c == '#') {
            end = i;
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '"') {
            Token t{{}, true};
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i];
                // A backslash escapes only a quote or another backslash; before any other letter
                // it is kept, so a\n in quotes stays three characters.
                if (d == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += d;
                ++i;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            out.push_back(std::move(t));
            continue;
        }
        // A token of its own even without blanks around it, so "NAME"=3 reads like "NAME" = 3.
        if (c == '=') {
            out.push_back({"=", false});
            ++i;
            continue;
        }
        // Each character that stops the loop below was handled by a branch above, so the word
        // takes at least one character and the outer loop moves on.
        Token t;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n' && line[i] != '"' &&
               line[i] != '=' && line[i] != '#')
            t.text += line[i++];
        out.push_back(std::move(t));
    }
    text = trim(line.substr(0, end));
    return true;
}

// An empty range counts as no digits, which is how the callers turn down "-" and "5.".
bool isDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A leading minus is allowed but a plus is not, so "+5" is no number in a script.
bool isIntegerText(const std::string& s) {
    size_t b = (!s.empty() && s[0] == '-') ? 1 : 0;
    return isDigits(s, b, s.size());
}

// "3.5", "-0.25", ".5": a point with digits after it
bool isDecimalText(const std::string& s) {
    size_t b = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t dot = s.find('.', b);
    if (dot == std::string::npos) return false;
    // The digits before the point may be missing but not wrong: "-.5" passes, "1e.5" does not.
    if (dot > b && !isDigits(s, b, dot)) return false;
    return isDigits(s, dot + 1, s.size());
}

// Walks a line's tokens under one rule: a reader steps on only when it accepts the token, and
// otherwise leaves it for the next form to try. The parsers can so test alternatives in turn
// without backing up. It refers to the caller's vector, which must outlive it.
class Cursor {
public:
    explicit Cursor(const std::vector<Token>& t) : t_(t) {}
    bool atEnd() const { return i_ >= t_.size(); }
    bool word(const char* w) {
        if (atEnd() || t_[i_].quoted || t_[i_].text != w) return false;
        ++i_;
        return true;
    }
    std::optional<int> integer() {
        if (atEnd() || t_[i_].quoted || !isIntegerText(t_[i_].text)) return std::nullopt;
        // strtoll reports overflow through errno but does not clear it on success, so an old error
        // would be taken for a new one. The range test then catches numbers such as 3000000000,
        // which fit a long long but not an int.
        errno = 0;
        long long v = std::strtoll(t_[i_].text.c_str(), nullptr, 10);
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
        ++i_;
        return static_cast<int>(v);
    }
    std::optional<double> number() {
        if (atEnd() || t_[i_].quoted) return std::nullopt;
        const std::string& s = t_[i_].text;
        if (!isIntegerText(s) && !isDecimalText(s)) return std::nullopt;
        double v = std::strtod(s.c_str(), nullptr);
        // A very long run of digits overflows to infinity and is refused like a malformed number.
        if (!std::isfinite(v)) return std::nullopt;
        ++i_;
        return v;
    }
    std::optional<std::string> quoted() {
        if (atEnd() || !t_[i_].quoted) return std::nullopt;
        return t_[i_++].text;
    }
    // The form of the token picks the kind: 3 becomes an integer, 3.0 a double, true a boolean and
    // "3" in quotes a text. The choice matters later, since matches() compares a wanted text with
    // texts alone.
    std::optional<Value> value() {
        if (atEnd()) return std::nullopt;
        const Token& t = t_[i_];
        if (t.quoted) {
            ++i_;
            return Value(t.text);
        }
        if (t.text == "true" || t.text == "false") {
            ++i_;
            return Value(t.text == "true");
        }
        if (isIntegerText(t.text)) {
            errno = 0;
            long long v = std::strtoll(t.text.c_str(), nullptr, 10);
            // Unlike integer(), this accepts the whole long long range and refuses only what
            // overflows it.
            if (errno == ERANGE) return std::nullopt;
            ++i_;
            return Value(v);
        }
        if (isDecimalText(t.text)) {
            double v = std::strtod(t.text.c_str(), nullptr);
            if (!std::isfinite(v)) return std::nullopt;
            ++i_;
            return Value(v);
        }
        return std::nullopt;
    }

private:
    const std::vector<Token>& t_;
    size_t i_ = 0;
};

// Tries the two keywords first and falls back to a bare pair of coordinates. A coordinate may have
// decimals, a region or actor number may not. The target is written only when the whole form fits.
bool parseTarget(Cursor& c, ScenarioTarget& t) {
    if (c.word("region")) {
        auto n = c.integer();
        if (!n) return false;
        t = {ScenarioTarget::Kind::Region, *n, 0, 0};
        return true;
    }
    if (c.word("actor")) {
        auto n = c.integer();
        if (!n) return false;
        t = {ScenarioTarget::Kind::Actor, *n, 0, 0};
        return true;
    }
    auto x = c.number();
    if (!x) return false;
    auto y = c.number();
    if (!y) return false;
    t = {ScenarioTarget::Kind::Point, 0, *x, *y};
    return true;
}

// The forms of each command, for the error of a line that fits none of them.
const std::map<std::string, std::string>& usages() {
    // The keys double as the list of known commands: the parser refuses a first word that is not
    // found here, so a new command needs an entry as well as a branch in parseScenarioLine.
    static const std::map<std::string, std::string> u = {
        {"boot", "boot"},
        {"scene", "scene N"},
        {"set", "set \"NAME\" = VALUE"},
        {"wait", "wait MS"},
        {"move", "move region N | move actor N | move X Y"},
        {"press", "press region N | press actor N | press X Y"},
        {"release", "release"},
        {"tap", "tap region N | tap actor N | tap X Y"},
        {"touch", "touch region N | touch actor N | touch X Y"},
        {"key", "key down \"NAME\" | key up \"NAME\""},
        {"tilt", "tilt X Y"},
        {"place", "place actor N region M | place actor N X Y"},
        {"expect", "expect scene|attr|score|actor|region|channel|played|saved|log ..."},
        {"dump", "dump"},
    };
    return u;
}

// Keyed by the word after "expect" and looked up once such a line has failed to parse, so that the
// error can show the forms of that one subject.
const std::map<std::string, std::string>& expectUsages() {
    static const std::map<std::string, std::string> u = {
        {"scene", "expect scene N"},
        {"attr", "expect attr \"NAME\" = VALUE | expect attr \"NAME\" unset"},
        {"score", "expect score X"},
        {"actor", "expect actor N at X Y | expect actor N x X | expect actor N y Y | expect actor N gone"},
        {"region", "expect region N at X Y"},
        {"channel",
         "expect channel C playing S | expect channel C silent | expect channel C volume V | "
         "expect channel C level V"},
        {"played", "expect played S"},
        {"saved", "expect saved \"NAME\" = VALUE | expect saved \"NAME\" unset"},
        {"log", "expect log \"TEXT\""},
    };
    return u;
}

// Fills c from the words after "expect"; false when they fit no form.
bool parseExpect(Cursor& k, ScenarioCommand& c) {
    if (k.word("scene")) {
        auto n = k.integer();
        if (!n) return false;
        c.op = Op::ExpectScene;
        c.n = *n;
        return true;
    }
    // Both subjects share one grammar, and the assignment inside the test records which keyword
    // matched. For attr the right side is not evaluated, so the flag stays false.
    bool saved = false;
    if (k.word("attr") || (saved = k.word("saved"))) {
        auto name = k.quoted();
        if (!name) return false;
        c.name = *name;
        if (k.word("unset")) {
            c.op = saved ? Op::ExpectSavedUnset : Op::ExpectAttrUnset;
            return true;
        }
        if (!k.word("=")) return false;
        auto v = k.value();
        if (!v) return false;
        c.op = saved ? Op::ExpectSaved : Op::ExpectAttr;
        c.value = *v;
        return true;
    }
    if (k.word("score")) {
        auto v = k.value();
        // value() accepts quoted texts too; a score is compared as a number, so a text is refused
        // while reading.
        if (!v || v->isText()) return false;
        c.op = Op::ExpectScore;
        c.value = *v;
        return true;
    }
    if (k.word("actor")) {
        auto n = k.integer();
        if (!n) return false;
        c.n = *n;
        if (k.word("at")) {
            auto x = k.number();
            // y is read only after x was found, so the single test below covers both numbers.
            auto y = x ? k.number() : std::nullopt;
            if (!y) return false;
            c.op = Op::ExpectActorAt;
            c.x = *x;
            c.y = *y;
            return true;
        }
        // word() consumes what it matches, so the answer is kept; asking for x a second time would
        // look at the token after it.
        bool isX = k.word("x");
        if (isX || k.word("y")) {
            c.op = isX ? Op::ExpectActorX : Op::ExpectActorY;
            auto v = k.number();
            if (!v) return false;
            // Both fields take the number, and expectation() reads the one that belongs to the op.
            c.x = c.y = *v;
            return true;
        }
        if (k.word("gone")) {
            c.op = Op::ExpectActorGone;
            return true;
        }
        return false;
    }
    if (k.word("region")) {
        auto n = k.integer();
        if (!n || !k.word("at")) return false;
        auto x = k.number();
        auto y = x ? k.number() : std::nullopt;
        if (!y) return false;
        c.op = Op::ExpectRegionAt;
        c.n = *n;
        c.x = *x;
        c.y = *y;
        return true;
    }
    if (k.word("channel")) {
        auto ch = k.integer();
        if (!ch) return false;
        // The channel's range is left to expectation(), so channel 40 is a failed line of the run
        // and not an error that stops the script.
        c.n = *ch;
        if (k.word("playing")) {
            auto s = k.integer();
            if (!s) return false;
            c.op = Op::ExpectChannelPlaying;
            c.m = *s;
            return true;
        }
        if (k.word("silent")) {
            c.op = Op::ExpectChannelSilent;
            return true;
        }
        bool volume = k.word("volume");
        if (volume || k.word("level")) {
            auto v = k.number();
            if (!v) return false;
            c.op = volume ? Op::ExpectChannelVolume : Op::ExpectChannelLevel;
            c.x = *v;
            return true;
        }
        return false;
    }
    if (k.word("played")) {
        auto s = k.integer();
        if (!s) return false;
        c.op = Op::ExpectPlayed;
        c.m = *s;
        return true;
    }
    if (k.word("log")) {
        auto t = k.quoted();
        if (!t) return false;
        c.op = Op::ExpectLog;
        c.name = *t;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- running

std::string describe(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None: return "unset";
        case ValueKind::Null: return "null";
        case ValueKind::Text: return "\"" + v.text() + "\"";
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Number: return v.text();
        case ValueKind::List: return "a list";
        default: return "an object reference";
    }
}

// The tolerance is 1e-9 for expected values up to 1 in size and grows with them beyond that: for
// 1000000 it is 0.001, so a gap of 0.0005 passes.
bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// Numbers and booleans compare as numbers, texts letter for letter.
bool matches(const Value& got, const Value& want) {
    // The wanted value decides the comparison: a wanted text does not match a number, so "5" and 5
    // differ here.
    if (want.isText()) return got.isText() && got.text() == want.text();
    // The kind is tested because numeric() reads an unset value as 0; without the test, an
    // attribute that was never set would match a wanted 0.
    bool numeric = got.kind() == ValueKind::Int || got.kind() == ValueKind::Number || got.kind() == ValueKind::Bool;
    return numeric && sameNumber(got.numeric(), want.numeric());
}

std::string num(double d) { return formatNumber(d); }

// The small extra keeps a gap equal to the tolerance inside it: in doubles, 0.51 - 0.5 comes out a
// hair above 0.01.
bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol + 1e-9; }

// Passes over empty entries and actors no longer alive, so one that has died but still stands in
// the list is not found.
ActorPtr findActor(Engine& e, int n) {
    for (const auto& a : e.actors())
        if (a && a->number() == n && a->isAlive()) return a;
    return nullptr;
}

// Gives null alike for an unknown number, an empty entry and a region no longer alive, so callers
// need one test.
RegionPtr findRegion(Engine& e, int n) {
    auto it = e.regions().find(n);
    if (it == e.regions().end() || !it->second || !it->second->isAlive()) return nullptr;
    return it->second;
}

// Asks the current scene's data and not its live actors. This tells an actor that has gone from a
// number the scene did not place, a difference findActor() cannot show.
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

}  // namespace

// Turns one line into a command or an error, or returns the untouched default for a blank or
// comment-only line. Each branch sets ok once its form is complete. The checks after the branches
// turn a false ok into the usage text and refuse leftover tokens, so a branch need not look for
// the line's end itself.
ParsedLine parseScenarioLine(const std::string& line) {
    ParsedLine out;
    std::vector<Token> tokens;
    std::string text, error;
    if (!tokenize(line, tokens, text, error)) {
        out.kind = ParsedLine::Kind::Error;
        out.error = error;
        return out;
    }
    if (tokens.empty()) return out;

    // A reference into the result, so a failed line may carry a partly filled command; callers
    // must go by the kind.
    ScenarioCommand& c = out.command;
    c.text = text;
    const Token& head = tokens[0];
    auto bad = [&](const std::string& why) {
        out.kind = ParsedLine::Kind::Error;
        out.error = why;
        return out;
    };
    // Testing the word against the table first also means that the usage lookups at the end find
    // their entry.
    if (head.quoted || !usages().count(head.text))
        return bad("unknown command " + (head.quoted ? "\"" + head.text + "\"" : "'" + head.text + "'"));

    Cursor k(tokens);
    // The first token is known to be this bare word, so the call just steps past it.
    k.word(head.text.c_str());
    bool ok = false;
    const std::string& w = head.text;
    if (w == "boot") {
        c.op = Op::Boot;
        ok = true;
    } else if (w == "scene") {
        auto n = k.integer();
        c.op = Op::Scene;
        c.n = n.value_or(0);
        ok = n.has_value();
    } else if (w == "set") {
        auto name = k.quoted();
        if (name && k.word("=")) {
            auto v = k.value();
            if (v) {
                c.op = Op::Set;
                c.name = *name;
                c.value = *v;
                ok = true;
            }
        }
    } else if (w == "wait") {
        auto ms = k.number();
        c.op = Op::Wait;
        c.x = ms.value_or(0);
        // Zero is accepted and runs no frame. The upper limit is tested when the command runs, so
        // an overlong wait fails its own line and the rest of the script goes on.
        ok = ms && *ms >= 0;
    } else if (w == "move" || w == "press" || w == "tap" || w == "touch") {
        c.op = w == "move" ? Op::Move : w == "press" ? Op::Press : w == "tap" ? Op::Tap : Op::Touch;
        ok = parseTarget(k, c.target);
    } else if (w == "release") {
        c.op = Op::Release;
        ok = true;
    } else if (w == "key") {
        bool down = k.word("down");
        if (down || k.word("up")) {
            auto name = k.quoted();
            c.op = down ? Op::KeyDown : Op::KeyUp;
            c.name = name.value_or("");
            ok = name.has_value();
        }
    } else if (w == "tilt") {
        auto x = k.number();
        auto y = x ? k.number() : std::nullopt;
        c.op = Op::Tilt;
        if (y) {
            c.x = *x;
            c.y = *y;
            ok = true;
        }
    } else if (w == "place") {
        if (k.word("actor")) {
            auto n = k.integer();
            if (n) {
                c.n = *n;
                if (k.word("region")) {
                    auto m = k.integer();
                    c.op = Op::PlaceOnRegion;
                    c.m = m.value_or(0);
                    ok = m.has_value();
                } else {
                    auto x = k.number();
                    auto y = x ? k.number() : std::nullopt;
                    c.op = Op::PlaceAt;
                    if (y) {
                        c.x = *x;
                        c.y = *y;
                        ok = true;
                    }
                }
            }
        }
    } else if (w == "expect") {
        ok = parseExpect(k, c);
        // A known subject with wrong words gets its own usage; an unknown one falls through to the
        // general line below. The size test covers "expect" standing alone, where there is no
        // second token to read.
        if (!ok && tokens.size() > 1 && !tokens[1].quoted && expectUsages().count(tokens[1].text))
            return bad("usage: " + expectUsages().at(tokens[1].text));
    } else if (w == "dump") {
        c.op = Op::Dump;
        ok = true;
    }
    if (!ok) return bad("usage: " + usages().at(w));
    // "tap 10 20 30" fits the point form and leaves the 30 over; it is reported here and not
    // silently dropped.
    if (!k.atEnd()) return bad("unexpected words at the end; usage: " + usages().at(w));
    out.kind = ParsedLine::Kind::Command;
    return out;
}

// ---------------------------------------------------------------- the session

HeadlessSession::HeadlessSession(GameData data, std::string saveDir) : platform_(saveDir) {
    engine_ = std::make_unique<Engine>(std::move(data), &platform_);
    if (!saveDir.empty()) engine_->setSaveDir(saveDir);
}

HeadlessSession::~HeadlessSession() = default;

// The order counts: the engine starts up with the catalogue, then takes the overrides, and loads a
// scene last, so the first scene already runs with the script's values. Without a scene number the
// game's own initial scene is loaded.
void HeadlessSession::start(std::optional<int> scene, const AttrMap& overrides) {
    // the catalogue is only there when the game's classes are registered
    catalogue_ = std::static_pointer_cast<AssetLoader>(Registry::instance().createObject("scripts.MyAssets"));
    started_ = true;
    // The engine gets a bare pointer; the catalogue_ member is what keeps the object alive.
    engine_->startUp(catalogue_.get());
    engine_->setInitialAttributes(overrides);
    if (scene)
        engine_->startAt(*scene);
    else
        engine_->loadInitialScene();
}

// Runs one frame. The clock is set from the frame count and not by adding up steps, and input is
// delivered before the engine runs so that it acts in this same frame. The count rises even while
// the platform is inactive, so time then passes without the engine moving.
void HeadlessSession::frame() {
    double prev = frameTime(frames_);
    ++frames_;
    double now = frameTime(frames_);
    platform_.setNow(now);
    platform_.pumpEvents(*engine_);
    if (!platform_.isActive()) return;  // the loop stands still in the background
    engine_->frame(now - prev);
    platform_.present(engine_->lastFrame());
}

void HeadlessSession::runFor(double ms) {
    // Written as a negated test so that NaN returns here along with zero and negative times.
    if (!(ms > 0)) return;
    // Building on the old deadline carries over time that did not fill a frame. At 50 frames a
    // second, two waits of 30 ms run one frame and then two, 60 ms in all, where counting from the
    // clock would lose 10 ms. If other commands have run frames past the old deadline, the wait
    // starts from the present time instead.
    deadlineMs_ = std::max(deadlineMs_, simulatedMs()) + ms;
    // compared in whole units of 1/65 ms so that long runs do not drift
    while (static_cast<double>(frames_ + 1) * 1000.0 <= deadlineMs_ * Engine::kFps + 1e-6) frame();
}

// ---------------------------------------------------------------- the runner

ScenarioRunner::ScenarioRunner(GameData data, std::string saveDir, std::ostream& out)
    : data_(std::move(data)), saveDir_(std::move(saveDir)), out_(out) {}

ScenarioRunner::~ScenarioRunner() = default;

// Returns 2 for a file that cannot be read, the same code runText() gives for a script with a
// wrong line.
int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // For an empty file this sets the fail bit of ss and not of in, so an empty script passes the
    // check below and runs with no commands.
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        out_ << path << ":0: error: cannot read the file" << std::endl;
        return 2;
    }
    return runText(path, ss.str());
}

// Returns 2 when a line cannot be parsed, 1 when a command failed and 0 otherwise. What an earlier
// run left is dropped first, so one runner can take several scripts in turn.
int ScenarioRunner::runText(const std::string& name, const std::string& text) {
    file_ = name;
    passed_ = failed_ = 0;
    session_.reset();
    pendingAttrs_.clear();

    // the whole script is read first: a wrong line stops it before anything runs
    std::vector<ScenarioCommand> commands;
    bool wrong = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A UTF-8 byte order mark would otherwise stick to the first word and make its command
        // unknown.
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        ParsedLine p = parseScenarioLine(line);
        if (p.kind == ParsedLine::Kind::Error) {
            out_ << name << ":" << lineNo << ": error: " << p.error << std::endl;
            // Reading goes on after an error, so one run reports each wrong line of the script.
            wrong = true;
        } else if (p.kind == ParsedLine::Kind::Command) {
            p.command.line = lineNo;
            commands.push_back(std::move(p.command));
        }
    }
    if (wrong) return 2;

    // Emptied just before the commands run, so that "expect log" does not find lines from an
    // earlier script.
    Log::clear();
    for (const auto& c : commands) execute(c);
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ > 0 ? 1 : 0;
}

// The text is the script line without its comment, so a report can be understood without opening
// the script.
void ScenarioRunner::fail(const ScenarioCommand& c, const std::string& got) {
    ++failed_;
    out_ << "FAIL " << file_ << ":" << c.line << ": " << c.text << ": got " << got << std::endl;
}

// Runs one command and books its result: no value means success, a text says what was found
// instead. An exception becomes a failure of this line, so the commands after it still run. A
// successful action is not counted, so the passed total covers expectations alone while the failed
// total takes in both.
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

// Carries out an action and returns why it could not, or nothing. The first switch holds the
// commands that work without a running game; the others are turned away after it. Press, release,
// key, tilt and place run no frame themselves, so a script needs a wait or another command that
// runs frames before the game can step on with them.
std::optional<std::string> ScenarioRunner::perform(const ScenarioCommand& c) {
    bool running = session_ && session_->started();
    switch (c.op) {
        case Op::Boot:
        case Op::Scene: {
            if (running) {
                if (c.op == Op::Boot) return std::string("a second boot: the game is already running");
                if (!data_.scenes.count(c.n)) return "no scene " + std::to_string(c.n) + " in the game data";
                // In a running game the scene is switched inside the same engine; a new session is
                // built only when none is running.
                session_->engine().switchNow(c.n);
                return std::nullopt;
            }
            if (c.op == Op::Scene && !data_.scenes.count(c.n))
                return "no scene " + std::to_string(c.n) + " in the game data";
            session_.reset();  // an engine left from a failed start goes before the next one
            // The session takes the data by value, so it gets a copy, and data_ stays whole for
            // the scene checks and a later start.
            session_ = std::make_unique<HeadlessSession>(data_, saveDir_);
            session_->start(c.op == Op::Scene ? std::optional<int>(c.n) : std::nullopt, pendingAttrs_);
            return std::nullopt;
        }
        case Op::Set:
            // Before the start there is no engine to take the value, so it waits to be handed to
            // start(). Setting a name twice keeps the later value.
            if (running)
                session_->engine().setGameAttribute(c.name, c.value);
            else
                pendingAttrs_[c.name] = c.value;
            return std::nullopt;
        case Op::Dump:
            // Without a running game an empty object is printed, so a dump before the start is no
            // failure.
            out_ << (running ? session_->engine().dumpJson() : std::string("{}")) << std::endl;
            return std::nullopt;
        default: break;
    }
    if (!running) return std::string(kNotStarted);

    HeadlessSession& s = *session_;
    Engine& e = s.engine();

    // the screen pixel a pointer command aims at
    auto aim = [&](const ScenarioTarget& t, double& x, double& y) -> std::optional<std::string> {
        switch (t.kind) {
            case ScenarioTarget::Kind::Point:
                x = t.x;
                y = t.y;
                return std::nullopt;
            case ScenarioTarget::Kind::Region: {
                auto r = findRegion(e, t.n);
                if (!r) return "no region " + std::to_string(t.n) + " in scene " + sceneText(e);
                // The scroll position is taken off to get from the scene to the screen: a centre
                // at 700 with the screen scrolled to 500 is aimed at as 200.
                x = r->getXCenter() - e.screenX();
                y = r->getYCenter() - e.screenY();
                return std::nullopt;
            }
            case ScenarioTarget::Kind::Actor: {
                auto a = findActor(e, t.n);
                if (!a) return "no actor " + std::to_string(t.n) + " in scene " + sceneText(e);
                x = a->getXCenter();
                y = a->getYCenter();
                // An anchored actor's position is used as a screen position already; taking the
                // scroll off would aim beside it.
                if (!a->isAnchored()) {
                    x -= e.screenX();
                    y -= e.screenY();
                }
                return std::nullopt;
            }
        }
        return std::nullopt;
    };

    // Filled by aim(); when that fails, the command returns before they are used.
    double x = 0, y = 0;
    switch (c.op) {
        case Op::Wait:
            // a slip of the keyboard should fail the line, not keep the run going for days
            if (c.x > kLongestWaitMs) return "a wait of " + num(c.x) + " ms; at most " + num(kLongestWaitMs) + " ms";
            s.runFor(c.x);
            return std::nullopt;
        case Op::Move:
            if (auto f = aim(c.target, x, y)) return f;
            e.pointerMove(x, y);
            s.frame();
            return std::nullopt;
        case Op::Press:
            if (auto f = aim(c.target, x, y)) return f;
            e.pointerDown(x, y);
            return std::nullopt;
        // The command names no target, so the pointer is lifted where the engine last had it.
        case Op::Release: e.pointerUp(e.pointer().x, e.pointer().y); return std::nullopt;
        case Op::Tap:
            if (auto f = aim(c.target, x, y)) return f;
            // Each of hover, press and lift gets its own frame, so that game code looking at the
            // pointer once a frame can see all three. Touch runs the last two alone, without
            // moving the pointer first.
            e.pointerMove(x, y);
            s.frame();
            e.pointerDown(x, y);
            s.frame();
            e.pointerUp(x, y);
            s.frame();
            return std::nullopt;
        case Op::Touch:
            if (auto f = aim(c.target, x, y)) return f;
            e.pointerDown(x, y);
            s.frame();
            e.pointerUp(x, y);
            s.frame();
            return std::nullopt;
        case Op::KeyDown:
        case Op::KeyUp: {
            // Scripts name a control and not a key, and the control's first key stands for it.
            // Down and up must pick the same key, or the press would not be ended by its release.
            for (const auto& [control, keys] : e.controls()) {
                if (control != c.name) continue;
                if (keys.empty()) return "control \"" + c.name + "\" has no key";
                if (c.op == Op::KeyDown)
                    e.keyDown(keys.front());
                else
                    e.keyUp(keys.front());
                return std::nullopt;
            }
            return "no control \"" + c.name + "\"";
        }
        case Op::Tilt: e.accelerometer(c.x, c.y); return std::nullopt;
        case Op::PlaceOnRegion:
        case Op::PlaceAt: {
            auto a = findActor(e, c.n);
            if (!a) return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
            if (c.op == Op::PlaceAt) {
                a->setLocation(c.x, c.y);
                return std::nullopt;
            }
            auto r = findRegion(e, c.m);
            if (!r) return "no region " + std::to_string(c.m) + " in scene " + sceneText(e);
            // Half the actor's size is taken off so that the centres meet: a region centred at 100
            // and an actor 40 wide give x 80.
            a->setLocation(r->getXCenter() - a->getWidth() / 2, r->getYCenter() - a->getHeight() / 2);
            return std::nullopt;
        }
        default: break;
    }
    return std::nullopt;
}

// Checks one condition and returns nothing when it holds, or what was found instead. No case runs
// a frame, so a script must wait beforehand for anything that takes time to come about.
std::optional<std::string> ScenarioRunner::expectation(const ScenarioCommand& c) {
    // the log and the save slot can be read before the game starts
    if (c.op == Op::ExpectLog) {
        if (Log::contains(c.name)) return std::nullopt;
        return std::string("no logged line containing it (") + std::to_string(Log::lines().size()) + " lines)";
    }
    if (c.op == Op::ExpectSaved || c.op == Op::ExpectSavedUnset) {
        std::optional<std::map<std::string, Value>> slot;
        // A running game is asked through its own store. Before the start, a temporary one on the
        // same folder reads what is already saved there.
        if (session_ && session_->started())
            slot = session_->engine().saves().read(kSaveSlot);
        else
            slot = SaveStore(saveDir_).read(kSaveSlot);
        // Starts as unset, so a missing slot and a missing name both satisfy "unset". When a value
        // is wanted, the missing slot gets its own message below.
        Value got;
        if (slot) {
            auto it = slot->find(c.name);
            if (it != slot->end()) got = it->second;
        }
        if (c.op == Op::ExpectSavedUnset) {
            if (got.isAbsent()) return std::nullopt;
            return describe(got);
        }
        if (!slot) return std::string("no save in the slot \"mySave\"");
        if (matches(got, c.value)) return std::nullopt;
        return describe(got);
    }

    if (!session_ || !session_->started()) return std::string(kNotStarted);
    Engine& e = session_->engine();

    switch (c.op) {
        case Op::ExpectScene:
            if (e.currentSceneId() == c.n) return std::nullopt;
            return sceneText(e);
        case Op::ExpectAttr: {
            Value got = e.getGameAttribute(c.name);
            if (matches(got, c.value)) return std::nullopt;
            return describe(got);
        }
        case Op::ExpectAttrUnset: {
            Value got = e.getGameAttribute(c.name);
            if (got.isAbsent()) return std::nullopt;
            return describe(got);
        }
        case Op::ExpectScore: {
            // A scene with the score behaviour is asked by message for its score; in any other
            // scene the game attribute is read directly.
            Value got = e.sceneHasBehavior("Score Manager")
                            ? e.sayToScene("Score Manager", "_customBlock_GetScore", Value::newList())
                            : e.getGameAttribute("INTERNALGLOBALSCORE");
            if (matches(got, c.value)) return std::nullopt;
            return describe(got);
        }
        case Op::ExpectActorAt:
        case Op::ExpectActorX:
        case Op::ExpectActorY: {
            auto a = findActor(e, c.n);
            if (!a) return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
            // An axis the op does not name counts as met, and the other must lie within 0.5: 100.4
            // passes for 100, 100.6 does not.
            bool okX = c.op == Op::ExpectActorY || near(a->getX(), c.x, 0.5);
            bool okY = c.op == Op::ExpectActorX || near(a->getY(), c.y, 0.5);
            if (okX && okY) return std::nullopt;
            if (c.op == Op::ExpectActorX) return "x " + num(a->getX());
            if (c.op == Op::ExpectActorY) return "y " + num(a->getY());
            return num(a->getX()) + " " + num(a->getY());
        }
        case Op::ExpectActorGone: {
            auto a = findActor(e, c.n);
            if (!a) {
                // Holds only for an actor the scene's layout places, so a mistyped number fails
                // instead of passing as gone.
                if (layoutHasActor(e, c.n)) return std::nullopt;
                return "no actor " + std::to_string(c.n) + " in scene " + sceneText(e);
            }
            return "actor " + std::to_string(c.n) + " alive at " + num(a->getX()) + " " + num(a->getY());
        }
        case Op::ExpectRegionAt: {
            auto r = findRegion(e, c.n);
            if (!r) return "no region " + std::to_string(c.n) + " in scene " + sceneText(e);
            if (near(r->getX(), c.x, 0.5) && near(r->getY(), c.y, 0.5)) return std::nullopt;
            return num(r->getX()) + " " + num(r->getY());
        }
        case Op::ExpectChannelPlaying:
        case Op::ExpectChannelSilent:
        case Op::ExpectChannelVolume:
        case Op::ExpectChannelLevel: {
            if (c.n < 0 || c.n >= Channels::kCount) return "no channel " + std::to_string(c.n) + " (0 to 31)";
            // This reads the engine's own channel model and not the platform's recorder, so a
            // channel counts as playing while the engine holds a sound there.
            const Channel& ch = e.channels().channel(c.n);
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
                default:
                    if (near(ch.level, c.x, 0.01)) return std::nullopt;
                    return "level " + num(ch.level);
            }
        }
        case Op::ExpectPlayed: {
            if (e.channels().wasPlayed(c.m)) return std::nullopt;
            std::string got;
            // The failure lists the ids in stored order with repeats, such as "only 3, 3, 7".
            for (const auto& p : e.channels().played()) {
                if (!got.empty()) got += ", ";
                got += std::to_string(p.soundId);
            }
            return got.empty() ? std::string("no sound played") : "only " + got;
        }
        default: break;
    }
    return std::nullopt;
}

}  // namespace mw
