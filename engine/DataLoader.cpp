// Reads and checks the game data files (docs/game-data.md). Every problem stops the load
// with the file, the element and what is wrong: a typo in the data must never turn into a
// silent default or a crash later in a scene.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "engine/GameData.h"
#include "engine/Log.h"

namespace mw {

// ---------------------------------------------------------------------------------------
// Small helpers declared in GameData.h

namespace {

struct KindName {
    AttrKind kind;
    const char* name;
};
// The one table behind both parseAttrKind and attrKindName, so a kind's spelling in the data and
// in messages cannot drift apart. A new kind needs a row here as well as a case in valueFromData.
constexpr KindName kKinds[] = {
    {AttrKind::Number, "number"}, {AttrKind::Boolean, "boolean"}, {AttrKind::Text, "text"},
    {AttrKind::Actor, "actor"},   {AttrKind::ActorType, "actortype"}, {AttrKind::Font, "font"},
    {AttrKind::Sound, "sound"},   {AttrKind::List, "list"},        {AttrKind::Any, "any"},
};

// The first-character test refuses an empty text, and the end test refuses trailing characters, so
// "12px", " 12" and "+12" fail while "-12" passes. Leading zeros are accepted: "007" gives 7. A
// number too big for long long fails through ec. Callers must not read out after a false result.
bool parseWhole(const std::string& s, long long& out) {
    if (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Same strictness as parseWhole, but a leading point is allowed, so ".5" is 0.5. from_chars itself
// understands infinity and NaN; the first-character test stops "inf" and "nan", and isfinite stops
// "-inf". Later range checks can therefore count on a finite value.
bool parseDecimal(const std::string& s, double& out) {
    if (s.empty() || !(s[0] == '-' || s[0] == '.' || (s[0] >= '0' && s[0] <= '9'))) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers load as integers, others as doubles.
Value numberValue(double d) {
    // "3" and "3.0" both become the integer 3, while "3.5" stays a double. The bound is 2 to the
    // power 53, up to which a double holds each whole number exactly; beyond it the value is left
    // as a double.
    if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0) return Value(static_cast<long long>(d));
    return Value(d);
}

// A value as the data gives it, quoted; a quote or backslash inside is escaped too, so the
// quoted text reads back unambiguously.
std::string inQuotes(const std::string& s) {
    // Quotes and backslashes are escaped before escapeControls runs, so this loop never doubles a
    // backslash which that call adds. For example, the three characters a"b come back as "a\"b"
    // with the outer quotes included.
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return escapeControls(out) + "\"";
}

}  // namespace

// The match is exact and case-sensitive, so "Number" is not a kind. The empty result lets the
// caller report the unknown text together with the element it came from.
std::optional<AttrKind> parseAttrKind(const std::string& s) {
    for (const auto& k : kKinds)
        if (s == k.name) return k.kind;
    return std::nullopt;
}

// The reverse of parseAttrKind. It gives "?" rather than null for a kind without a row, so the
// result can go straight into a message.
const char* attrKindName(AttrKind k) {
    for (const auto& e : kKinds)
        if (e.kind == k) return e.name;
    return "?";
}

// References (actor, actortype, font, sound) come back as their integer id, or null when
// empty; the engine resolves them. Throws std::invalid_argument on a text the kind cannot
// hold (the loader has checked every text in the data before anything converts it).
Value valueFromData(AttrKind kind, const std::string& text) {
    switch (kind) {
        case AttrKind::Number: {
            // d is read only after parseDecimal has succeeded, since a failed parse may leave it
            // unset.
            double d;
            if (!parseDecimal(text, d)) throw std::invalid_argument(inQuotes(text) + " is not a number");
            return numberValue(d);
        }
        case AttrKind::Boolean:
            if (text == "true") return Value(true);
            if (text == "false") return Value(false);
            throw std::invalid_argument(inQuotes(text) + " is not true or false");
        case AttrKind::Text: return Value(text);
        case AttrKind::Actor:
        case AttrKind::ActorType:
        case AttrKind::Font:
        case AttrKind::Sound: {
            // An empty reference means "nothing chosen" and gives null, which is different from an
            // id of 0. Whether the id exists is not decided here; the loader's readAttached looks
            // it up, or queues it in the case of an actor.
            if (text.empty()) return Value::null();
            long long id;
            if (!parseWhole(text, id)) throw std::invalid_argument(inQuotes(text) + " is not an id");
            return Value(id);
        }
        case AttrKind::List: {
            ValueList items;
            // Empty text must give an empty list; without this test the loop would add one empty
            // item. Otherwise there is one more item than there are bars: "a||b" gives "a", "" and
            // "b", and "a|" gives "a" and "". Items stay text even when they look like numbers,
            // and a bar cannot be escaped.
            if (!text.empty()) {
                size_t start = 0;
                for (;;) {
                    size_t bar = text.find('|', start);
                    items.emplace_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                    if (bar == std::string::npos) break;
                    start = bar + 1;
                }
            }
            return Value::newList(std::move(items));
        }
        case AttrKind::Any: {
            double d;
            // The order decides the type: a number is tried first, then the two booleans, and what
            // is left stays text. So "12" becomes an integer, "true" a boolean and "12a" text.
            // Empty text is not a number and stays empty text, so this kind accepts whatever it is
            // given.
            if (parseDecimal(text, d)) return numberValue(d);
            if (text == "true") return Value(true);
            if (text == "false") return Value(false);
            return Value(text);
        }
    }
    throw std::invalid_argument("unknown kind");
}

// Built from the id and the music flag alone; the label plays no part. Sound 7 gives
// "music/sound-7.ogg" when music is set and "sfx/sound-7.ogg" otherwise.
std::string SoundRef::path() const {
    return std::string(music ? "music" : "sfx") + "/sound-" + std::to_string(id) + ".ogg";
}

// The pointer goes into the attributes vector, so adding a declaration can invalidate it.
// readBehaviors merely tests it for null while it is still filling the vector.
const BehaviorAttrDecl* BehaviorDef::findAttr(const std::string& n) const {
    for (const auto& a : attributes)
        if (a.name == n) return &a;
    return nullptr;
}

// Attached behaviours refer to a behaviour by name although the records are keyed by id, hence the
// scan. readBehaviors refuses duplicate names, so the first match is the sole one in loaded data.
// The pointer refers to an entry of this object.
const BehaviorDef* GameData::behaviorByName(const std::string& displayName) const {
    for (const auto& [id, b] : behaviors)
        if (b.name == displayName) return &b;
    return nullptr;
}

// A pair counts in both directions: a stored (1, 2) answers true for (2, 1) as well. A group
// collides with itself only when a pair such as (3, 3) is listed.
bool GameData::groupsCollide(int a, int b) const {
    for (const auto& [x, y] : collidingGroups)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

namespace {
// Joins the parts as file, element, problem, for example: data/game.xml: <group id="3">: duplicate
// group id. Problems with a whole file have no element, and the empty part is then left out
// together with its colon.
std::string errorText(const std::string& file, const std::string& element, const std::string& problem) {
    std::string s = file + ": ";
    if (!element.empty()) s += element + ": ";
    // values are quoted escaped where they are named; this also keeps a file name with a
    // newline in it on the message's one line
    return escapeControls(s + problem);
}
}  // namespace

// The three parts are also kept separately, so a catcher can use them without taking the joined
// message apart. They are copies, so the error outlives the File and the XML document it came
// from.
DataError::DataError(const std::string& f, const std::string& e, const std::string& p)
    : std::runtime_error(errorText(f, e, p)), file(f), element(e), problem(p) {}

// ---------------------------------------------------------------------------------------
// The loader

namespace {

using pugi::xml_node;

// "<actor n="3">": the element with the attribute that identifies it.
std::string describe(xml_node n) {
    // A null or non-element node gives an empty text, which makes errorText drop the element part.
    if (!n || n.type() != pugi::node_element) return "";
    std::string s = std::string("<") + n.name();
    const char* keys[] = {"id", "n", "name"};
    // A collide element has no id of its own, so both of its groups are shown, as in <collide
    // a="1" b="2">.
    if (std::strcmp(n.name(), "collide") == 0) {
        for (const char* k : {"a", "b"})
            if (auto a = n.attribute(k)) s += std::string(" ") + k + "=" + inQuotes(a.value());
    } else {
        // Only the first key present is shown, in the order id, n, name. An actor type with both
        // an id and a name is described by its id, which keeps the message short.
        for (const char* k : keys)
            if (auto a = n.attribute(k)) {
                s += std::string(" ") + k + "=" + inQuotes(a.value());
                break;
            }
    }
    return s + ">";
}

// One parsed data file with the checks its readers share. The xml_node handles it gives out point
// into doc_, so they are valid only while the File lives. The checking methods end in fail, which
// throws, so a value they return has already passed its check.
class File {
public:
    File(std::string path, const char* rootName) : path_(std::move(path)) {
        std::error_code ec;
        // On some platforms a folder can be opened as a stream and the failure shows only on
        // reading, so it is caught first. With ec given, a missing path makes is_directory return
        // false, and the open below reports it.
        if (std::filesystem::is_directory(path_, ec)) throw DataError(path_, "", "is a folder, not a file");
        // Binary mode keeps the bytes as they are on disk, so the parser's offset matches the file
        // when the line and column are worked out.
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw DataError(path_, "", std::string("cannot read the file (") + std::strerror(errno) + ")");
        std::ostringstream ss;
        ss << in.rdbuf();
        buffer_ = ss.str();
        auto res = doc_.load_buffer(buffer_.data(), buffer_.size());
        if (!res) {
            // The offset is clamped to the buffer before it is used as an iterator distance, since
            // an offset outside it would make the count below read out of bounds.
            size_t off = std::min(static_cast<size_t>(std::max<ptrdiff_t>(res.offset, 0)), buffer_.size());
            size_t line = 1 + static_cast<size_t>(std::count(buffer_.begin(), buffer_.begin() + off, '\n'));
            size_t lineStart = buffer_.rfind('\n', off == 0 ? 0 : off - 1);
            size_t col = off - (lineStart == std::string::npos || off == 0 ? 0 : lineStart + 1) + 1;
            throw DataError(path_, "", "malformed XML at line " + std::to_string(line) + ", column " +
                                           std::to_string(col) + " (offset " + std::to_string(off) + "): " +
                                           res.description());
        }
        // pugixml accepts several elements at the top level, so the rule of one root is enforced
        // here. Declarations and comments are not elements and are passed over.
        for (xml_node c : doc_.children()) {
            if (c.type() != pugi::node_element) continue;
            if (root_) fail(c, "more than one root element");
            root_ = c;
        }
        if (!root_) throw DataError(path_, "", "no root element");
        if (std::strcmp(root_.name(), rootName) != 0)
            fail(root_, std::string("the root element must be <") + rootName + ">");
    }

    const std::string& path() const { return path_; }
    xml_node root() const { return root_; }

    // Marked noreturn because callers rely on it: after a failed check they go straight on to use
    // the value, and functions such as boolean end with it instead of a return.
    [[noreturn]] void fail(xml_node n, const std::string& problem) const {
        throw DataError(path_, describe(n), problem);
    }

    // Unknown or repeated attributes are errors: they are usually typos.
    void attrs(xml_node n, std::initializer_list<const char*> allowed) const {
        std::set<std::string> seen;
        for (auto a : n.attributes()) {
            bool ok = std::any_of(allowed.begin(), allowed.end(),
                                  [&](const char* x) { return std::strcmp(x, a.name()) == 0; });
            if (!ok) fail(n, "unknown attribute " + inQuotes(a.name()));
            // The parser keeps repeated attributes and a lookup by name finds the first, so
            // without this test the second value would be dropped silently.
            if (!seen.insert(a.name()).second) fail(n, "attribute " + inQuotes(a.name()) + " given twice");
        }
    }

    // Children must be elements of the given names (comments are skipped by the parser).
    void children(xml_node n, std::initializer_list<const char*> allowed) const {
        for (xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                std::string t = c.value();
                size_t b = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
                t = b == std::string::npos ? "" : t.substr(b, e - b + 1);
                // Long text is cut to keep the message readable. The limit counts bytes, not
                // letters: if byte 30 is the second byte of a letter that began at 29, the cut
                // moves back to 29 and the whole letter is left out.
                if (t.size() > 30) {
                    size_t cut = 30;  // never inside a letter of more than one byte
                    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
                    t = t.substr(0, cut) + "...";
                }
                fail(n, "unexpected text " + inQuotes(t));
            }
            if (c.type() != pugi::node_element) continue;
            bool ok = std::any_of(allowed.begin(), allowed.end(),
                                  [&](const char* x) { return std::strcmp(x, c.name()) == 0; });
            if (!ok) fail(c, "unknown element inside " + describe(n));
        }
    }

    // Keeps a missing attribute apart from an empty one: the first gives no value, the second an
    // empty string. The other readers build on this difference.
    std::optional<std::string> opt(xml_node n, const char* a) const {
        auto at = n.attribute(a);
        if (!at) return std::nullopt;
        return std::string(at.value());
    }

    std::string req(xml_node n, const char* a) const {
        auto v = opt(n, a);
        if (!v) fail(n, "missing attribute " + inQuotes(a));
        return *v;
    }

    // A required text that may not be empty (names, class names).
    std::string name(xml_node n, const char* a) const {
        std::string v = req(n, a);
        if (v.empty()) fail(n, "attribute " + inQuotes(a) + " is empty");
        return v;
    }

    // The default stands in for a missing attribute only; label="" stays empty and does not fall
    // back.
    std::string text(xml_node n, const char* a, const std::string& def) const { return opt(n, a).value_or(def); }

    // Without a default the attribute is required. A default is returned as it is, without the
    // range check. The lower limit is -2147483647, so the smallest value a 32-bit int can hold is
    // refused, and the cast at the end cannot change the number.
    int whole(xml_node n, const char* a, std::optional<int> def = std::nullopt) const {
        auto v = opt(n, a);
        if (!v) {
            if (!def) fail(n, "missing attribute " + inQuotes(a));
            return *def;
        }
        long long i;
        if (!parseWhole(*v, i) || i < -2147483647LL || i > 2147483647LL)
            fail(n, "attribute " + inQuotes(a) + " is not a whole number: " + inQuotes(*v));
        return static_cast<int>(i);
    }

    double number(xml_node n, const char* a, std::optional<double> def = std::nullopt) const {
        auto v = opt(n, a);
        if (!v) {
            if (!def) fail(n, "missing attribute " + inQuotes(a));
            return *def;
        }
        double d;
        if (!parseDecimal(*v, d)) fail(n, "attribute " + inQuotes(a) + " is not a number: " + inQuotes(*v));
        return d;
    }

    // The test goes through number, so the default has to be above zero too. Zero is refused here,
    // unlike in nonNegative.
    double positive(xml_node n, const char* a, double def) const {
        double d = number(n, a, def);
        if (!(d > 0)) fail(n, "attribute " + inQuotes(a) + " must be greater than 0");
        return d;
    }

    double nonNegative(xml_node n, const char* a, std::optional<double> def = std::nullopt) const {
        double d = number(n, a, def);
        if (d < 0) fail(n, "attribute " + inQuotes(a) + " must not be negative");
        return d;
    }

    // Only the exact words "true" and "false" count; "1", "True" and an empty text are errors, not
    // false.
    bool boolean(xml_node n, const char* a, bool def) const {
        auto v = opt(n, a);
        if (!v) return def;
        if (*v == "true") return true;
        if (*v == "false") return false;
        fail(n, "attribute " + inQuotes(a) + " must be true or false: " + inQuotes(*v));
    }

    // Each container element (<attributes>, <groups>, ...) at most once.
    void once(xml_node parent, std::set<std::string>& seen, xml_node c) const {
        if (!seen.insert(c.name()).second) fail(c, std::string("<") + c.name() + "> given twice inside " + describe(parent));
    }

private:
    std::string path_;
    std::string buffer_;
    pugi::xml_document doc_;
    xml_node root_;
};

// A value given to an actor attribute, checked against the scene's actor numbers at the end.
struct ActorRef {
    xml_node node;
    int number;
};

// Builds one GameData by reading the files in dependency order, checking references against what
// has been read so far. A failure throws out of run, so a half-filled g_ never reaches the caller.
// The object is meant for one run, because run moves g_ out.
class Loader {
public:
    explicit Loader(const std::string& assetsRoot) {
        std::string root = assetsRoot;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        g_.root = root;
        dir_ = root + "/data/";
    }

    // The order matters: actor types need the groups of game.xml and the records of behaviors.xml,
    // and layouts need the types, backgrounds, sounds, fonts and scenes. Reading a file earlier
    // would make valid references fail.
    GameData run() {
        File game(dir_ + "game.xml", "game");
        readGame(game);
        File behaviors(dir_ + "behaviors.xml", "behaviors");
        readBehaviors(behaviors);
        File resources(dir_ + "resources.xml", "resources");
        readResources(resources);
        File scenes(dir_ + "scenes.xml", "scenes");
        readScenes(scenes);
        // Checked this late because game.xml is read before the scenes are known. The game File is
        // still alive here, so the error can point at its root element.
        if (!g_.scenes.count(g_.initScene))
            game.fail(game.root(), "initScene " + std::to_string(g_.initScene) + " is not a scene of scenes.xml");
        readLayouts();
        return std::move(g_);
    }

private:
    // ---- game.xml
    void readGame(const File& f) {
        xml_node r = f.root();
        f.attrs(r, {"stageWidth", "stageHeight", "initScene"});
        f.children(r, {"attributes", "groups", "collisions", "atlases"});
        g_.stageWidth = f.whole(r, "stageWidth", 480);
        g_.stageHeight = f.whole(r, "stageHeight", 320);
        if (g_.stageWidth <= 0 || g_.stageHeight <= 0) f.fail(r, "the stage size must be greater than 0");
        g_.initScene = f.whole(r, "initScene");
        // Holds the container names met so far, and is shared by the loop for groups and the loop
        // for the rest.
        std::set<std::string> seen;
        // Groups first: collisions name them wherever they are written.
        for (xml_node c : r.children("groups")) {
            f.once(r, seen, c);
            f.attrs(c, {});
            f.children(c, {"group"});
            std::set<std::string> names;
            for (xml_node gn : c.children("group")) {
                f.attrs(gn, {"id", "name"});
                f.children(gn, {});
                Group gr{f.whole(gn, "id"), f.name(gn, "name")};
                // Both the id and the name have to be unique. Collisions and actor types refer to
                // a group by id, through groupIds_.
                if (groupIds_.count(gr.id)) f.fail(gn, "duplicate group id");
                if (!names.insert(gr.name).second) f.fail(gn, "duplicate group name");
                groupIds_.insert(gr.id);
                g_.groups.push_back(gr);
            }
        }
        for (xml_node c : r.children()) {
            std::string n = c.name();
            // The groups were read and counted above; passing them to once again would report a
            // single <groups> as given twice.
            if (n == "groups") continue;
            f.once(r, seen, c);
            f.attrs(c, {});
            if (n == "attributes") readGameAttributes(f, c);
            else if (n == "collisions") readCollisions(f, c);
            else if (n == "atlases") readAtlases(f, c);
        }
    }

    void readGameAttributes(const File& f, xml_node c) {
        f.children(c, {"attribute"});
        std::set<std::string> names;
        for (xml_node a : c.children("attribute")) {
            f.attrs(a, {"name", "kind", "value", "none"});
            f.children(a, {});
            GameAttributeDef d;
            d.name = f.name(a, "name");
            if (!names.insert(d.name).second) f.fail(a, "duplicate attribute name");
            std::string kindText = f.req(a, "kind");
            auto kind = parseAttrKind(kindText);
            if (!kind) f.fail(a, "unknown kind " + inQuotes(kindText));
            // The reference kinds (actor, actortype, font, sound) are refused. resources.xml has
            // not been read at this point, so an id given here could not be looked up.
            if (*kind != AttrKind::Number && *kind != AttrKind::Boolean && *kind != AttrKind::Text &&
                *kind != AttrKind::List && *kind != AttrKind::Any)
                f.fail(a, "a game attribute cannot be of kind " + inQuotes(kindText));
            d.kind = *kind;
            // none="true" makes a text attribute start as null, which value="" cannot express
            // because that gives an empty string.
            bool none = f.boolean(a, "none", false);
            auto value = f.opt(a, "value");
            if (none) {
                if (d.kind != AttrKind::Text) f.fail(a, "none=\"true\" is only for kind=\"text\"");
                if (value) f.fail(a, "give either value or none=\"true\", not both");
                d.initial = Value::null();
            } else {
                // Without none the value must be written out, even when it is empty: value="" is
                // valid for a list and gives an empty one, but fails for a number.
                if (!value) f.fail(a, "missing attribute \"value\"");
                d.initial = convert(f, a, d.kind, *value);
            }
            g_.attributes.push_back(std::move(d));
        }
    }

    void readCollisions(const File& f, xml_node c) {
        f.children(c, {"collide"});
        for (xml_node p : c.children("collide")) {
            f.attrs(p, {"a", "b"});
            f.children(p, {});
            int a = f.whole(p, "a"), b = f.whole(p, "b");
            // Both ids must be in groupIds_, which readGame has filled before it gets here,
            // wherever <groups> stands in the file.
            for (int id : {a, b})
                if (!groupIds_.count(id)) f.fail(p, "no group " + std::to_string(id) + " in <groups>");
            // groupsCollide ignores the order, so a="2" b="1" after a="1" b="2" is a duplicate
            // too.
            if (g_.groupsCollide(a, b)) f.fail(p, "duplicate collision pair");
            g_.collidingGroups.emplace_back(a, b);
        }
    }

    void readAtlases(const File& f, xml_node c) {
        f.children(c, {"atlas"});
        for (xml_node a : c.children("atlas")) {
            f.attrs(a, {"id"});
            f.children(a, {});
            int id = f.whole(a, "id");
            // The ids stay in file order in a plain vector, so a duplicate is found by counting.
            if (std::count(g_.atlases.begin(), g_.atlases.end(), id)) f.fail(a, "duplicate atlas id");
            g_.atlases.push_back(id);
        }
    }

    // ---- behaviors.xml
    void readBehaviors(const File& f) {
        xml_node r = f.root();
        f.attrs(r, {});
        f.children(r, {"behavior"});
        std::set<std::string> names;
        for (xml_node b : r.children("behavior")) {
            f.attrs(b, {"id", "name", "class", "type"});
            f.children(b, {"attribute"});
            BehaviorDef d;
            d.id = f.whole(b, "id");
            d.name = f.name(b, "name");
            d.className = f.name(b, "class");
            std::string type = f.req(b, "type");
            if (type != "actor" && type != "scene") f.fail(b, "type must be \"actor\" or \"scene\": " + inQuotes(type));
            d.actorType = type == "actor";
            // emplace at the end of the loop would silently keep the older record on a repeated
            // id, so the duplicate has to be caught before it.
            if (g_.behaviors.count(d.id)) f.fail(b, "duplicate behaviour id");
            if (!names.insert(d.name).second) f.fail(b, "duplicate behaviour name");
            for (xml_node a : b.children("attribute")) {
                f.attrs(a, {"name", "kind"});
                f.children(a, {});
                BehaviorAttrDecl decl;
                decl.name = f.name(a, "name");
                std::string kindText = f.req(a, "kind");
                auto kind = parseAttrKind(kindText);
                if (!kind) f.fail(a, "unknown kind " + inQuotes(kindText));
                decl.kind = *kind;
                // Searches the record being built, so the test has to come before the push_back or
                // a declaration would find itself. Two behaviours may each declare an attribute of
                // the same name.
                if (d.findAttr(decl.name)) f.fail(a, "duplicate attribute name");
                d.attributes.push_back(decl);
            }
            g_.behaviors.emplace(d.id, std::move(d));
        }
    }

    // ---- resources.xml
    void readResources(const File& f) {
        xml_node r = f.root();
        f.attrs(r, {});
        f.children(r, {"actortype", "background", "sound", "font"});
        std::set<std::string> typeNames;
        // Actor types whose behaviours are read after the main loop. The raw pointers stay valid
        // because g_.actorTypes owns the objects through shared pointers, so the objects do not
        // move when the container changes.
        std::vector<std::pair<xml_node, ActorType*>> deferred;
        for (xml_node c : r.children()) {
            std::string n = c.name();
            if (n == "actortype") {
                auto t = readActorType(f, c);
                if (g_.actorTypes.count(t->id)) f.fail(c, "duplicate actor type id");
                if (!typeNames.insert(t->name).second) f.fail(c, "duplicate actor type name");
                // The pointer is taken before the next line moves t into the container; after that
                // move t is empty.
                deferred.emplace_back(c, t.get());
                g_.actorTypes.emplace(t->id, std::move(t));
            } else if (n == "background") {
                f.attrs(c, {"id", "label", "frames"});
                f.children(c, {});
                BackgroundDef b;
                b.id = f.whole(c, "id");
                b.label = f.text(c, "label", "");
                // A background without the attribute has one frame, and 0 or less is refused, so a
                // loaded background has at least one.
                b.frames = f.whole(c, "frames", 1);
                if (b.frames < 1) f.fail(c, "frames must be at least 1");
                if (g_.backgrounds.count(b.id)) f.fail(c, "duplicate background id");
                g_.backgrounds.emplace(b.id, std::move(b));
            } else if (n == "sound") {
                f.attrs(c, {"id", "type", "label", "duration"});
                f.children(c, {});
                auto s = std::make_shared<SoundRef>();
                s->id = f.whole(c, "id");
                std::string type = f.req(c, "type");
                if (type != "sfx" && type != "music") f.fail(c, "type must be \"sfx\" or \"music\": " + inQuotes(type));
                s->music = type == "music";
                s->label = f.text(c, "label", "");
                // A missing duration counts as 1000 ms. Zero is allowed; a negative one is not.
                s->durationMs = f.nonNegative(c, "duration", 1000.0);
                if (g_.sounds.count(s->id)) f.fail(c, "duplicate sound id");
                g_.sounds.emplace(s->id, std::move(s));
            } else if (n == "font") {
                f.attrs(c, {"id", "label"});
                f.children(c, {});
                auto fo = std::make_shared<FontRef>();
                fo->id = f.whole(c, "id");
                fo->label = f.text(c, "label", "");
                if (g_.fonts.count(fo->id)) f.fail(c, "duplicate font id");
                g_.fonts.emplace(fo->id, std::move(fo));
            }
        }
        // Behaviour values may name any actor type, sound or font of the file.
        for (auto& [node, type] : deferred) {
            std::vector<ActorRef> ignored;  // an actor value on a type means an actor of the scene
            // The references collected in ignored are dropped: no scene has been read yet, so
            // there are no actor numbers to compare them with. Types, sounds and fonts are still
            // checked inside readAttached.
            readAttachedList(f, node, true, type->behaviors, ignored);
        }
    }

    // Returns the type without its behaviours, which readResources attaches once the whole file is
    // known. Nothing is registered here, so the caller tests for a duplicate id and name before
    // storing the result.
    std::shared_ptr<ActorType> readActorType(const File& f, xml_node c) {
        f.attrs(c, {"id", "name", "label", "sprite", "width", "height", "physics", "group", "pausable",
                    "eventsnippetid", "ignoreGravity", "fixedRotation", "mass", "friction", "restitution",
                    "sensor", "look"});
        f.children(c, {"animation", "behavior"});
        auto t = std::make_shared<ActorType>();
        t->id = f.whole(c, "id");
        t->name = f.name(c, "name");
        // Some defaults come from other attributes: the label falls back to the name, and the
        // sprite number to the type's id. The id and name therefore have to be read first.
        t->label = f.text(c, "label", t->name);
        const std::string look = f.text(c, "look", "piece");
        if (look == "words") t->look = Look::Words;
        else if (look == "hazard") t->look = Look::Hazard;
        else if (look != "piece") f.fail(c, "look must be piece, words or hazard");
        t->sprite = f.whole(c, "sprite", t->id);
        t->width = f.positive(c, "width", 32);
        t->height = f.positive(c, "height", 32);
        t->physicsMode = f.whole(c, "physics", 1);
        if (t->physicsMode < 0 || t->physicsMode > 2) f.fail(c, "physics must be 0, 1 or 2");
        t->group = f.whole(c, "group", 0);
        // The default is checked as well: a type that leaves out its group fails unless game.xml
        // has a group with id 0.
        if (!groupIds_.count(t->group)) f.fail(c, "group " + std::to_string(t->group) + " is not in game.xml");
        t->pausable = f.boolean(c, "pausable", false);
        // -1 stands for no record. Another id must name a record of behaviors.xml whose type is
        // "actor"; a scene record is refused because this is an actor type.
        t->eventSnippetId = f.whole(c, "eventsnippetid", -1);
        if (t->eventSnippetId != -1) {
            auto it = g_.behaviors.find(t->eventSnippetId);
            if (it == g_.behaviors.end())
                f.fail(c, "eventsnippetid " + std::to_string(t->eventSnippetId) + " names no record of behaviors.xml");
            if (!it->second.actorType)
                f.fail(c, "eventsnippetid " + std::to_string(t->eventSnippetId) + " names a scene record");
        }
        t->ignoreGravity = f.boolean(c, "ignoreGravity", true);
        t->fixedRotation = f.boolean(c, "fixedRotation", true);
        t->mass = f.nonNegative(c, "mass", 1.0);  // 0: a static body (walls, barriers)
        t->friction = f.nonNegative(c, "friction", 0.0);
        t->restitution = f.nonNegative(c, "restitution", 0.0);
        t->sensor = f.boolean(c, "sensor", false);
        for (xml_node a : c.children("animation")) {
            f.attrs(a, {"name"});
            f.children(a, {});
            std::string n = f.name(a, "name");
            if (std::count(t->animations.begin(), t->animations.end(), n)) f.fail(a, "duplicate animation name");
            t->animations.push_back(n);
        }
        // The first animation in the file is the default, so reordering the animation elements
        // changes it. A type without animations leaves the field as it was constructed.
        if (!t->animations.empty()) t->defaultAnimation = t->animations.front();
        return t;
    }

    // ---- attached behaviours (actor types, placements, scenes)
    void readAttachedList(const File& f, xml_node owner, bool onActor, std::vector<AttachedBehavior>& out,
                          std::vector<ActorRef>& actorRefs) {
        for (xml_node b : owner.children("behavior")) {
            AttachedBehavior ab = readAttached(f, b, onActor, actorRefs);
            // Compares with what is already in out, so a behaviour may appear once per owner. A
            // type and a placement of that type fill separate lists, so both may name the same
            // behaviour.
            for (const auto& other : out)
                if (other.name == ab.name) f.fail(b, "behaviour attached twice");
            out.push_back(std::move(ab));
        }
    }

    // Checks one attached behaviour against its record. Attributes that the data leaves out are
    // not added here and are not an error. Actor ids go to actorRefs for the caller, since the
    // scene's actors may not have been read yet.
    AttachedBehavior readAttached(const File& f, xml_node b, bool onActor, std::vector<ActorRef>& actorRefs) {
        f.attrs(b, {"name", "enabled"});
        f.children(b, {"attr"});
        AttachedBehavior ab;
        ab.name = f.name(b, "name");
        ab.enabled = f.boolean(b, "enabled", true);
        const BehaviorDef* def = g_.behaviorByName(ab.name);
        if (!def) f.fail(b, "no behaviour named " + inQuotes(ab.name) + " in behaviors.xml");
        // onActor says what the owner is: true for actor types and placements, false for a scene.
        // A behaviour of the other sort is refused even though its name exists.
        if (def->actorType != onActor)
            f.fail(b, inQuotes(ab.name) + (def->actorType ? " is an actor behaviour" : " is a scene behaviour"));
        for (xml_node a : b.children("attr")) {
            f.attrs(a, {"name", "value"});
            f.children(a, {});
            std::string name = f.name(a, "name");
            std::string value = f.req(a, "value");
            const BehaviorAttrDecl* decl = def->findAttr(name);
            if (!decl) f.fail(a, inQuotes(ab.name) + " declares no attribute " + inQuotes(name) + " in behaviors.xml");
            for (const auto& [n, v] : ab.attributes)
                if (n == name) f.fail(a, "attribute given twice");
            // The converted value serves the checks alone; what is stored below is the original
            // text. A null, which an empty reference gives, skips the lookup, so a reference may
            // be left empty.
            Value v = convert(f, a, decl->kind, value);
            if (!v.isNull()) {
                // The id is used just for the reference kinds, and convert has already refused
                // those outside the int range, so the cast cannot turn a huge id into one that
                // exists.
                int id = static_cast<int>(v.integer());
                switch (decl->kind) {
                    case AttrKind::ActorType:
                        if (!g_.actorTypes.count(id)) f.fail(a, "no actor type " + std::to_string(id));
                        break;
                    case AttrKind::Sound:
                        if (!g_.sounds.count(id)) f.fail(a, "no sound " + std::to_string(id));
                        break;
                    case AttrKind::Font:
                        if (!g_.fonts.count(id)) f.fail(a, "no font " + std::to_string(id));
                        break;
                    // Cannot be decided yet: a behaviour on actor 1 may name actor 5, which is
                    // placed further down. readLayout checks the queued numbers at the end.
                    case AttrKind::Actor: actorRefs.push_back({a, id}); break;
                    default: break;
                }
            }
            ab.attributes.emplace_back(name, value);
        }
        return ab;
    }

    // Turns a conversion failure into a DataError with file and element, for example: value "abc"
    // is not a number. The range failure raised inside the try passes the catch untouched, because
    // DataError is a runtime_error and not an invalid_argument.
    Value convert(const File& f, xml_node n, AttrKind kind, const std::string& text) {
        try {
            Value v = valueFromData(kind, text);
            if ((kind == AttrKind::Actor || kind == AttrKind::ActorType || kind == AttrKind::Font ||
                 kind == AttrKind::Sound) && !v.isNull() &&
                (v.integer() < -2147483647LL || v.integer() > 2147483647LL))
                f.fail(n, "value " + inQuotes(text) + " is out of range");
            return v;
        } catch (const std::invalid_argument& e) {
            f.fail(n, std::string("value ") + e.what());
        }
    }

    // ---- scenes.xml
    void readScenes(const File& f) {
        xml_node r = f.root();
        f.attrs(r, {});
        f.children(r, {"scene"});
        std::set<std::string> names;
        for (xml_node s : r.children("scene")) {
            f.attrs(s, {"id", "name"});
            f.children(s, {});
            SceneDef d;
            d.id = f.whole(s, "id");
            d.name = f.name(s, "name");
            // The name of the layout file is derived, not read: scene 12 gives "scene-12.xml". The
            // file need not exist; hasLayout is set when readLayout handles one.
            d.file = "scene-" + std::to_string(d.id) + ".xml";
            if (g_.scenes.count(d.id)) f.fail(s, "duplicate scene id");
            if (!names.insert(d.name).second) f.fail(s, "duplicate scene name");
            // Records the order of the scenes in the file separately from the lookup by id.
            g_.sceneOrder.push_back(d.id);
            g_.scenes.emplace(d.id, std::move(d));
        }
    }

    // ---- scene-<id>.xml
    void readLayouts() {
        namespace fs = std::filesystem;
        std::vector<std::pair<int, std::string>> files;
        std::error_code ec;
        // Goes by the files in the folder, not by the scene list, so a layout whose scene is
        // missing from scenes.xml is reported instead of being ignored. The error-code forms are
        // used so that a listing problem ends the loop and becomes a DataError below.
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            // 10 is the length of "scene-" plus ".xml". Names that do not fit are skipped;
            // "scenes.xml" is 10 long but has an "s" where the dash must be. "scene-.xml" gets
            // through and fails below on its empty id.
            if (name.size() < 10 || name.rfind("scene-", 0) != 0 || name.substr(name.size() - 4) != ".xml") continue;
            // Cuts off the 6 characters in front and the 4 at the end: "scene-12.xml" is 12 long,
            // so 2 characters from position 6 give "12".
            std::string idText = name.substr(6, name.size() - 10);
            long long id;
            // Comparing with the number written back refuses other spellings such as "007" or
            // "-0", so two files cannot stand for the same scene.
            if (!parseWhole(idText, id) || std::to_string(id) != idText || id < -2147483647LL || id > 2147483647LL)
                throw DataError(dir_ + name, "", "a layout file must be named scene-<scene id>.xml");
            files.emplace_back(static_cast<int>(id), name);
        }
        // The loop also stops on an error, so without this test a partial listing would pass for a
        // complete one.
        if (ec) throw DataError(dir_, "", "cannot list the folder: " + ec.message());
        // A folder is listed in no fixed order. Sorting by id makes the layouts load, and the
        // first error appear, in the same order on each run.
        std::sort(files.begin(), files.end());
        for (const auto& [id, name] : files) readLayout(id, name);
    }

    void readLayout(int fileId, const std::string& fileName) {
        // Lives until the end of the method, which the nodes kept in actorRefs depend on.
        File f(dir_ + fileName, "scene");
        xml_node r = f.root();
        f.attrs(r, {"id", "width", "height", "gravityX", "gravityY", "events", "background", "label"});
        f.children(r, {"behavior", "actor", "region"});
        int id = f.whole(r, "id");
        if (id != fileId) f.fail(r, "id " + std::to_string(id) + " does not match the file name " + fileName);
        auto it = g_.scenes.find(id);
        if (it == g_.scenes.end()) f.fail(r, "scene " + std::to_string(id) + " is not in scenes.xml");
        // Fills the record made by readScenes in place, so the id, name and file set there stay.
        SceneDef& s = it->second;
        s.hasLayout = true;
        s.width = f.positive(r, "width", 480);
        s.height = f.positive(r, "height", 320);
        s.gravityX = f.number(r, "gravityX", 0.0);
        s.gravityY = f.number(r, "gravityY", 0.0);
        // A scene without events leaves the attribute out; an empty text is refused so that it
        // cannot be mistaken for that.
        if (auto ev = f.opt(r, "events")) {
            if (ev->empty()) f.fail(r, "attribute \"events\" is empty");
            s.events = *ev;
        }
        s.background = f.whole(r, "background", -1);
        // -1, also the default, means no background and skips the lookup.
        if (s.background != -1 && !g_.backgrounds.count(s.background))
            f.fail(r, "no background " + std::to_string(s.background) + " in resources.xml");
        s.label = f.text(r, "label", "");

        // Shared by the scene's own behaviours and those of its placements, so one check at the
        // end covers both.
        std::vector<ActorRef> actorRefs;
        readAttachedList(f, r, false, s.behaviors, actorRefs);
        // Actors and regions are numbered separately: actor 1 and region 1 can stand in the same
        // scene.
        std::set<int> actorNumbers, regionNumbers;
        for (xml_node c : r.children()) {
            std::string n = c.name();
            if (n == "actor") {
                f.attrs(c, {"n", "type", "x", "y", "layer", "scaleX", "scaleY", "drawing", "label"});
                f.children(c, {"behavior"});
                ActorPlacement p;
                p.number = f.whole(c, "n");
                if (!actorNumbers.insert(p.number).second) f.fail(c, "duplicate actor number");
                p.type = f.whole(c, "type");
                if (!g_.actorTypes.count(p.type)) f.fail(c, "unknown actor type " + std::to_string(p.type));
                p.x = f.number(c, "x");
                p.y = f.number(c, "y");
                std::string layer = f.text(c, "layer", "front");
                if (layer == "front") p.layer = Layer::Front;
                else if (layer == "middle") p.layer = Layer::Middle;
                else if (layer == "back") p.layer = Layer::Back;
                else f.fail(c, "layer must be front, middle or back: " + inQuotes(layer));
                p.scaleX = f.number(c, "scaleX", 1.0);
                p.scaleY = f.number(c, "scaleY", 1.0);
                p.drawing = f.boolean(c, "drawing", true);
                p.label = f.text(c, "label", "");
                readAttachedList(f, c, true, p.behaviors, actorRefs);
                s.actors.push_back(std::move(p));
            } else if (n == "region") {
                f.attrs(c, {"n", "x", "y", "width", "height", "label"});
                f.children(c, {});
                RegionPlacement p;
                p.number = f.whole(c, "n");
                if (!regionNumbers.insert(p.number).second) f.fail(c, "duplicate region number");
                p.x = f.number(c, "x");
                p.y = f.number(c, "y");
                // Unlike an actor type's size, a region's width and height have no default, and
                // zero is accepted.
                p.width = f.nonNegative(c, "width");
                p.height = f.nonNegative(c, "height");
                p.label = f.text(c, "label", "");
                s.regions.push_back(std::move(p));
            }
        }
        // Runs after the loop, when actorNumbers is complete, so a behaviour can refer to an actor
        // placed later in the file.
        for (const auto& ref : actorRefs)
            if (!actorNumbers.count(ref.number)) f.fail(ref.node, "no actor " + std::to_string(ref.number) + " in this scene");
    }

    GameData g_;
    std::string dir_;
    // The ids of g_.groups as a set, for the lookups by collisions and actor types. It must be
    // filled together with that list.
    std::set<int> groupIds_;
};

}  // namespace

// Returns complete data or throws DataError for the first problem found. Each call uses a new
// Loader, so nothing carries over from an earlier load.
GameData loadGameData(const std::string& assetsRoot) { return Loader(assetsRoot).run(); }

}  // namespace mw
