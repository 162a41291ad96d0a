// Reading scenario scripts: tokens, the forms of each command and their errors.
#include "scenario/ScenarioCommand.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace mw {

namespace {

using Op = ScenarioCommand::Op;

// ---------------------------------------------------------------- lines and tokens

struct Token {
    // For a quoted token this is the content alone, with the quotes gone and the escapes resolved.
    std::string text;
    // Keeps `"5"` apart from `5`: Cursor reads the first as a text and the second as a number, and
    // a quoted token never matches a keyword or the "=" sign.
    bool quoted = false;
};

// Gives an empty string when there is nothing but white space; past that check a last visible
// character must exist, so `e` needs no check of its own.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A tab is let through because tokenize treats it as a separator. The cast keeps bytes from 0x80
// up, as in UTF-8 texts, from turning negative where char is signed and passing for control
// characters.
bool isControl(char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f; }

// Splits a line into bare words, quoted texts and "=", stopping at a '#' outside quotes.
// `text` receives the line without its comment. A control character before the comment is
// an error (a line ending of another system, a stray byte), except the '\r' of a CRLF ending:
// it would otherwise split words unseen and break the line when the command is reported.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& text, std::string& error) {
    size_t i = 0, n = line.size(), end = n;
    // `n` and `end` shrink together, so the '\r' is neither scanned nor kept in `text`.
    if (n > 0 && line[n - 1] == '\r') end = --n;
    // Always returns false, so that the caller can report and leave in one statement. The column
    // counts bytes from 1.
    auto control = [&](size_t at) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "a control character \\x%02X at column %zu",
                      static_cast<unsigned char>(line[at]), at + 1);
        error = buf;
        return false;
    };
    while (i < n) {
        char c = line[i];
        if (isControl(c)) return control(i);
        // Only a '#' outside quotes gets here, since the branch for quoted texts consumes its own.
        // In `scene 3 # intro` the cut falls at 8, and the trimmed text is `scene 3`.
        if (c == '#') {
            end = i;
            break;
        }
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '"') {
            Token t{{}, true};
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i];
                if (isControl(d)) return control(i);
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
            // An empty pair of quotes is pushed too: it counts as a text that was given, not as a
            // missing word.
            out.push_back(std::move(t));
            continue;
        }
        // The sign is a token of its own with or without spaces round it, so `"A"=3` and `"A" = 3`
        // both give three tokens.
        if (c == '=') {
            out.push_back({"=", false});
            ++i;
            continue;
        }
        // A bare word. What ends this loop is exactly what the branches above handle, so at least
        // one character is taken here and the outer loop moves on; a control character in mid-word
        // is reported on its next turn.
        Token t;
        while (i < n && line[i] != ' ' && line[i] != '\t' && !isControl(line[i]) && line[i] != '"' && line[i] != '=' &&
               line[i] != '#')
            t.text += line[i++];
        out.push_back(std::move(t));
    }
    text = trim(line.substr(0, end));
    return true;
}

// Tests the half-open range [from, to). An empty range is false, which is what turns down "-" as
// an integer and "3." as a decimal.
bool isDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Checks the shape alone: a minus may lead, a plus may not. The number can still be too large, so
// the readers in Cursor test the range themselves.
bool isIntegerText(const std::string& s) {
    size_t b = (!s.empty() && s[0] == '-') ? 1 : 0;
    return isDigits(s, b, s.size());
}

// "3.5", "-0.25", ".5": a point with digits after it
bool isDecimalText(const std::string& s) {
    size_t b = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t dot = s.find('.', b);
    if (dot == std::string::npos) return false;
    // Digits before the point may be missing, as in ".5", but whatever stands there must be
    // digits. "1.2.3" fails on the line below, because "2.3" is not all digits.
    if (dot > b && !isDigits(s, b, dot)) return false;
    return isDigits(s, dot + 1, s.size());
}

// Steps through the tokens of one line. A reader moves on only when it succeeds, so a parser can
// try one kind of word and then another at the same place. It holds a reference, so the token
// vector must outlive it.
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
        // strtoll tells of an overflow only through errno, which must be cleared first or an older
        // error would be taken for one. The limits of int are a second test: 3000000000 fits a
        // long long but is refused here.
        errno = 0;
        long long v = std::strtoll(t_[i_].text.c_str(), nullptr, 10);
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
        ++i_;
        return static_cast<int>(v);
    }
    std::optional<double> number() {
        if (atEnd() || t_[i_].quoted) return std::nullopt;
        const std::string& s = t_[i_].text;
        // Takes "3" as well as "3.5". The shape test comes first because strtod alone would also
        // accept "1e5", "inf" or "0x10".
        if (!isIntegerText(s) && !isDecimalText(s)) return std::nullopt;
        double v = std::strtod(s.c_str(), nullptr);
        // A long enough row of digits has the right shape and still overflows to infinity.
        if (!std::isfinite(v)) return std::nullopt;
        ++i_;
        return v;
    }
    std::optional<std::string> quoted() {
        if (atEnd() || !t_[i_].quoted) return std::nullopt;
        return t_[i_++].text;
    }
    // The form decides the type: `"5"` gives a text, `5` an integer, `5.0` a decimal number, and
    // bare `true` or `false` a boolean. Integers have the whole range of long long here, unlike in
    // integer().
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

// Reads `region N`, `actor N` or two plain numbers. Once a keyword has matched there is no way
// back to the numbers, and `t` is written only when the whole target was read.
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

// ---------------------------------------------------------------- the forms of each command

// Each reads the words after the command's own and fills c; false when they fit no form.
using FormParser = bool (*)(Cursor& k, ScenarioCommand& c);

// One row of a command table: the first word, the text of its usage error and the function that
// reads the rest.
struct Form {
    const char* word;
    const char* usage;  // for the error of a line that fits none of the forms
    FormParser parse;
};

// For forms with nothing more to read. Words left over, as in `boot now`, are caught by the atEnd
// test in parseScenarioLine.
bool onlyOp(ScenarioCommand& c, Op op) {
    c.op = op;
    return true;
}

// `c` is filled even when the number is missing; the false result makes the line an error, and
// only ParsedLine::kind tells whether the command may be used.
bool parseScene(Cursor& k, ScenarioCommand& c) {
    auto n = k.integer();
    c.op = Op::Scene;
    c.n = n.value_or(0);
    return n.has_value();
}

bool parseSet(Cursor& k, ScenarioCommand& c) {
    auto name = k.quoted();
    if (!name || !k.word("=")) return false;
    auto v = k.value();
    if (!v) return false;
    c.op = Op::Set;
    c.name = *name;
    c.value = *v;
    return true;
}

// Zero is allowed and a negative time is not. The upper limit is left to the runner, so a wait
// that is too long fails as a command, not as a wrong line.
bool parseWait(Cursor& k, ScenarioCommand& c) {
    auto ms = k.number();
    c.op = Op::Wait;
    c.x = ms.value_or(0);
    return ms && *ms >= 0;
}

// One instance for each op, so that the table can hold plain function pointers though these
// commands differ in nothing but `op`.
template <Op op>
bool parsePointer(Cursor& k, ScenarioCommand& c) {
    c.op = op;
    return parseTarget(k, c.target);
}

bool parseKey(Cursor& k, ScenarioCommand& c) {
    bool down = k.word("down");
    if (!down && !k.word("up")) return false;
    auto name = k.quoted();
    c.op = down ? Op::KeyDown : Op::KeyUp;
    c.name = name.value_or("");
    return name.has_value();
}

// Two numbers into c.x and c.y.
bool parsePoint(Cursor& k, ScenarioCommand& c) {
    auto x = k.number();
    // The second number is read only after a first, so an empty `y` covers both failures.
    auto y = x ? k.number() : std::nullopt;
    if (!y) return false;
    c.x = *x;
    c.y = *y;
    return true;
}

bool parseTilt(Cursor& k, ScenarioCommand& c) {
    c.op = Op::Tilt;
    return parsePoint(k, c);
}

// The word after the actor's number picks the form: `place actor 3 region 7` gives n = 3 and m =
// 7, `place actor 3 10 20` gives n = 3, x = 10 and y = 20.
bool parsePlace(Cursor& k, ScenarioCommand& c) {
    if (!k.word("actor")) return false;
    auto n = k.integer();
    if (!n) return false;
    c.n = *n;
    if (k.word("region")) {
        auto m = k.integer();
        c.op = Op::PlaceOnRegion;
        c.m = m.value_or(0);
        return m.has_value();
    }
    c.op = Op::PlaceAt;
    return parsePoint(k, c);
}

// Declared ahead because the table below refers to it, while its definition needs the table of
// expectations further down.
bool parseExpect(Cursor& k, ScenarioCommand& c);

// Built on the first call and constant from then on, so the pointers formOf returns into it stay
// valid. A new command needs a row here, or its word is reported as unknown.
const std::vector<Form>& forms() {
    static const std::vector<Form> f = {
        {"boot", "boot", [](Cursor&, ScenarioCommand& c) { return onlyOp(c, Op::Boot); }},
        {"scene", "scene N", parseScene},
        {"set", "set \"NAME\" = VALUE", parseSet},
        {"wait", "wait MS", parseWait},
        {"move", "move region N | move actor N | move X Y", parsePointer<Op::Move>},
        {"press", "press region N | press actor N | press X Y", parsePointer<Op::Press>},
        {"release", "release", [](Cursor&, ScenarioCommand& c) { return onlyOp(c, Op::Release); }},
        {"tap", "tap region N | tap actor N | tap X Y", parsePointer<Op::Tap>},
        {"touch", "touch region N | touch actor N | touch X Y", parsePointer<Op::Touch>},
        {"key", "key down \"NAME\" | key up \"NAME\"", parseKey},
        {"tilt", "tilt X Y", parseTilt},
        {"place", "place actor N region M | place actor N X Y", parsePlace},
        {"expect", "expect scene|attr|score|actor|region|channel|played|saved|log ...", parseExpect},
        {"dump", "dump", [](Cursor&, ScenarioCommand& c) { return onlyOp(c, Op::Dump); }},
    };
    return f;
}

// ---------------------------------------------------------------- the forms of each expectation

bool expectScene(Cursor& k, ScenarioCommand& c) {
    auto n = k.integer();
    if (!n) return false;
    c.op = Op::ExpectScene;
    c.n = *n;
    return true;
}

// `attr` and `saved`: "NAME" = VALUE, or "NAME" unset.
template <Op equals, Op unset>
bool expectValueOf(Cursor& k, ScenarioCommand& c) {
    // `unset` counts only as a bare word: `expect attr "A" = "unset"` compares with a text
    // instead.
    auto name = k.quoted();
    if (!name) return false;
    c.name = *name;
    if (k.word("unset")) return onlyOp(c, unset);
    if (!k.word("=")) return false;
    auto v = k.value();
    if (!v) return false;
    c.op = equals;
    c.value = *v;
    return true;
}

bool expectScore(Cursor& k, ScenarioCommand& c) {
    auto v = k.value();
    // A score may be a number or a boolean; a quoted text such as "10" is refused.
    if (!v || v->isText()) return false;
    c.op = Op::ExpectScore;
    c.value = *v;
    return true;
}

bool expectActor(Cursor& k, ScenarioCommand& c) {
    auto n = k.integer();
    if (!n) return false;
    c.n = *n;
    if (k.word("at")) {
        c.op = Op::ExpectActorAt;
        return parsePoint(k, c);
    }
    bool isX = k.word("x");
    if (isX || k.word("y")) {
        c.op = isX ? Op::ExpectActorX : Op::ExpectActorY;
        auto v = k.number();
        if (!v) return false;
        // The number goes into both fields, and `op` tells the runner which axis to compare.
        c.x = c.y = *v;
        return true;
    }
    if (k.word("gone")) return onlyOp(c, Op::ExpectActorGone);
    return false;
}

bool expectRegion(Cursor& k, ScenarioCommand& c) {
    auto n = k.integer();
    if (!n || !k.word("at")) return false;
    c.op = Op::ExpectRegionAt;
    c.n = *n;
    return parsePoint(k, c);
}

// The channel's number is taken as it is, and the runner checks its range. `playing` stores the
// sound in `m`; `volume` and `level` store their number in `x`.
bool expectChannel(Cursor& k, ScenarioCommand& c) {
    auto ch = k.integer();
    if (!ch) return false;
    c.n = *ch;
    if (k.word("playing")) {
        auto s = k.integer();
        if (!s) return false;
        c.op = Op::ExpectChannelPlaying;
        c.m = *s;
        return true;
    }
    if (k.word("silent")) return onlyOp(c, Op::ExpectChannelSilent);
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

bool expectPlayed(Cursor& k, ScenarioCommand& c) {
    auto s = k.integer();
    if (!s) return false;
    c.op = Op::ExpectPlayed;
    // The sound goes into `m`, as for `channel ... playing`, which leaves `n` at 0.
    c.m = *s;
    return true;
}

bool expectLog(Cursor& k, ScenarioCommand& c) {
    auto t = k.quoted();
    if (!t) return false;
    c.op = Op::ExpectLog;
    c.name = *t;
    return true;
}

// Used twice: parseExpect picks the parser from it, and parseScenarioLine looks up the usage text
// when that parser fails.
const std::vector<Form>& expectForms() {
    static const std::vector<Form> f = {
        {"scene", "expect scene N", expectScene},
        {"attr", "expect attr \"NAME\" = VALUE | expect attr \"NAME\" unset",
         expectValueOf<Op::ExpectAttr, Op::ExpectAttrUnset>},
        {"score", "expect score X", expectScore},
        {"actor", "expect actor N at X Y | expect actor N x X | expect actor N y Y | expect actor N gone", expectActor},
        {"region", "expect region N at X Y", expectRegion},
        {"channel",
         "expect channel C playing S | expect channel C silent | expect channel C volume V | "
         "expect channel C level V",
         expectChannel},
        {"played", "expect played S", expectPlayed},
        {"saved", "expect saved \"NAME\" = VALUE | expect saved \"NAME\" unset",
         expectValueOf<Op::ExpectSaved, Op::ExpectSavedUnset>},
        {"log", "expect log \"TEXT\"", expectLog},
    };
    return f;
}

// The form of `word`, or null; a quoted token names no form.
const Form* formOf(const std::vector<Form>& forms, const Token& word) {
    if (word.quoted) return nullptr;
    for (const auto& f : forms)
        if (word.text == f.word) return &f;
    return nullptr;
}

// The first word that matches decides, and no other form is tried after it. With no match nothing
// is read, and the line gets the general usage of `expect`.
bool parseExpect(Cursor& k, ScenarioCommand& c) {
    for (const auto& f : expectForms())
        if (k.word(f.word)) return f.parse(k, c);
    return false;
}

}  // namespace

// Splits the line, finds the form by its first word, lets that form fill the command, then insists
// that no word is left. `kind` becomes Command only at the very end, so each earlier way out is
// Blank or Error.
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

    auto bad = [&](const std::string& why) {
        out.kind = ParsedLine::Kind::Error;
        out.error = why;
        return out;
    };
    const Token& head = tokens[0];
    const Form* form = formOf(forms(), head);
    if (!form) return bad("unknown command " + (head.quoted ? "\"" + head.text + "\"" : "'" + head.text + "'"));

    // Refers into `out`, so the parser fills the result in place.
    ScenarioCommand& c = out.command;
    c.text = text;
    Cursor k(tokens);
    // formOf has matched this word already; the call only steps past it.
    k.word(form->word);
    if (!form->parse(k, c)) {
        // a wrong expectation of a known kind is told that kind's forms
        const Form* kind =
            form->parse == parseExpect && tokens.size() > 1 ? formOf(expectForms(), tokens[1]) : nullptr;
        // `expect channel 3 loud` is answered with the forms of `channel`, while `expect foo` gets
        // the general list.
        return bad(std::string("usage: ") + (kind ? kind->usage : form->usage));
    }
    // A parser stops after its own words and ignores the rest, so `scene 3 4` is noticed only
    // here.
    if (!k.atEnd()) return bad(std::string("unexpected words at the end; usage: ") + form->usage);
    out.kind = ParsedLine::Kind::Command;
    return out;
}

}  // namespace mw
