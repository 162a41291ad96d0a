// What each fuzz target feeds the game and which promises it checks:
//   save_slot     a slot file: refused slots are logged on one line and kept aside whole;
//                 accepted ones write back and read back the same. Each input is also tried
//                 with its header resealed for its body, so that the body reader is reached.
//   *_xml         one data file over the game's own: the load succeeds, or fails with one
//                 DataError of one line that names a file of the data folder.
//   layout_play   a layout as above, then played for a few simulated seconds (taps on its
//                 regions and actors, each control held, a tilt): nothing escapes the engine
//                 and the game ends in a scene of its data.
//   scenario      every line of a script: an error of one line, or a command whose own text
//                 reads back as the same command.
#include "tests/fuzz/FuzzTargets.h"

#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <typeinfo>

#include "common/Registration.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "scenario/ScenarioRunner.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace mw::fuzz {

namespace {

using mw::testfiles::readBytes;
using mw::testfiles::writeBytes;

bool multiLine(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A folder of this process's own, removed when it ends.
class Scratch {
public:
    static const fs::path& path() {
        static Scratch s;
        return s.path_;
    }
    // An empty folder of that name inside it.
    static fs::path fresh(const std::string& name) {
        fs::path p = path() / name;
        std::error_code ec;
        fs::remove_all(p, ec);
        fs::create_directories(p);
        return p;
    }

private:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "mw-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path path_;
};

// The log goes on being kept for the checks, but not printed.
struct Quiet {
    Quiet() {
        Log::setEcho(false);
        Log::clear();
    }
    ~Quiet() { Log::setEcho(true); }
};

std::optional<std::string> logProblem() {
    for (const auto& line : Log::lines())
        if (multiLine(line)) return "a log line over more than one line: " + escapeControls(line);
    return std::nullopt;
}

// ---------------------------------------------------------------- save slots

// The slot file the store would write for `body`: its own header with the body's length and
// checksum (the leading words are taken from a slot it writes, so they follow its version).
std::string sealed(const std::string& body) {
    static const std::string lead = [] {
        fs::path dir = Scratch::fresh("seal");
        SaveStore store(dir.string());
        store.write("empty", {});
        std::string head = readBytes(store.pathFor("empty"));
        size_t magicEnd = head.find(' ');
        return head.substr(0, head.find(' ', magicEnd + 1) + 1);  // "<magic> <version> "
    }();
    unsigned long crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                              static_cast<uInt>(body.size()));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%zu %08lx\n", body.size(), crc);
    return lead + buf + body;
}

std::optional<std::string> readSlot(const std::string& bytes) {
    fs::path dir = Scratch::fresh("slots");
    SaveStore store(dir.string());
    const std::string path = store.pathFor("mySave");
    writeBytes(path, bytes);
    Quiet quiet;
    auto got = store.read("mySave");
    if (auto p = logProblem()) return p;
    if (!got) {
        if (fs::exists(path)) return std::string("a refused slot was left in place");
        if (readBytes(path + ".damaged-1") != bytes) return std::string("a refused slot was not kept aside whole");
        if (Log::lines().empty()) return std::string("a refused slot was not logged");
        return std::nullopt;
    }
    if (!store.write("again", *got)) return std::string("an accepted slot cannot be written back");
    auto back = store.read("again");
    if (!back) return std::string("an accepted slot, written back, no longer reads");
    if (!store.write("again2", *back)) return std::string("an accepted slot cannot be written back twice");
    if (readBytes(store.pathFor("again")) != readBytes(store.pathFor("again2")))
        return std::string("an accepted slot reads back with other contents");
    return logProblem();
}

std::optional<std::string> checkSaveSlot(const std::string& input) {
    if (auto p = readSlot(input)) return "as given: " + *p;
    size_t nl = input.find('\n');
    std::string body = input.rfind("MWSAVE", 0) == 0 && nl != std::string::npos ? input.substr(nl + 1) : input;
    if (auto p = readSlot(sealed(body))) return "resealed: " + *p;
    return std::nullopt;
}

// ---------------------------------------------------------------- game data

const char* const kDataFiles[] = {"game.xml", "behaviors.xml", "resources.xml", "scenes.xml"};

// The game's own data files without their layouts, in a folder of ours; one file at a time is
// replaced by the input.
class DataFolder {
public:
    static DataFolder& get() {
        static DataFolder d;
        return d;
    }
    std::string root() const { return root_.string(); }
    std::string dataDir() const { return (root_ / "data").string() + "/"; }

    // Writes `bytes` as `name` over the game's own files.
    void put(const std::string& name, const std::string& bytes) {
        restore();
        writeBytes(root_ / "data" / name, bytes);
        written_ = name;
    }

private:
    DataFolder() : root_(Scratch::fresh("assets")) {
        fs::create_directories(root_ / "data");
        for (const char* name : kDataFiles) {
            own_[name] = readBytes(fs::path(MW_SOURCE_DIR) / "assets" / "data" / name);
            writeBytes(root_ / "data" / name, own_[name]);
        }
    }
    void restore() {
        if (written_.empty()) return;
        auto it = own_.find(written_);
        if (it != own_.end())
            writeBytes(root_ / "data" / written_, it->second);
        else
            fs::remove(root_ / "data" / written_);
        written_.clear();
    }

    fs::path root_;
    std::map<std::string, std::string> own_;
    std::string written_;
};

// The scene id a layout gives itself (its file is named after it); 1 when it gives none.
int layoutId(const std::string& xml) {
    size_t at = xml.find("<scene");
    at = at == std::string::npos ? at : xml.find("id=", at);
    if (at == std::string::npos || at + 4 > xml.size()) return 1;
    size_t i = at + 4;  // past id= and its quote
    bool neg = i < xml.size() && xml[i] == '-';
    if (neg) ++i;
    long long n = 0;
    size_t start = i;
    while (i < xml.size() && xml[i] >= '0' && xml[i] <= '9' && i - start < 9) n = n * 10 + (xml[i++] - '0');
    if (i == start) return 1;
    return static_cast<int>(neg ? -n : n);
}

std::optional<std::string> dataErrorProblem(const DataError& e, const std::string& dataDir) {
    std::string text = e.what();
    if (multiLine(text)) return "a data error over more than one line: " + escapeControls(text);
    if (text.rfind(dataDir, 0) != 0 || e.file.rfind(dataDir, 0) != 0)
        return "a data error that names no file of the data folder: " + escapeControls(text);
    if (e.problem.empty()) return "a data error without a problem: " + escapeControls(text);
    return std::nullopt;
}

// Starts the layout's scene and plays it a little, as a restless player would.
std::optional<std::string> play(GameData data, int id) {
    registerGame();
    std::vector<std::pair<double, double>> points;
    const SceneDef& s = data.scenes.at(id);
    for (size_t i = 0; i < s.regions.size() && i < 6; ++i)
        points.emplace_back(s.regions[i].x + s.regions[i].width / 2, s.regions[i].y + s.regions[i].height / 2);
    for (size_t i = 0; i < s.actors.size() && i < 6; ++i) {
        const ActorType& t = *data.actorTypes.at(s.actors[i].type);
        points.emplace_back(s.actors[i].x + t.width / 2, s.actors[i].y + t.height / 2);
    }
    try {
        HeadlessSession session(std::move(data), Scratch::fresh("play-saves").string());
        Engine& e = session.engine();
        session.start(id);
        session.runFor(500);
        for (auto [x, y] : points) {
            e.input().pointerMove(x, y);
            session.frame();
            e.input().pointerDown(x, y);
            session.frame();
            e.input().pointerUp(x, y);
            session.runFor(200);
        }
        const auto controls = e.input().controls();
        for (size_t i = 0; i < controls.size() && i < 4; ++i) {
            if (controls[i].second.empty()) continue;
            e.input().keyDown(controls[i].second.front());
            session.runFor(300);
            e.input().keyUp(controls[i].second.front());
        }
        e.input().accelerometer(0.3, -0.3);
        session.runFor(300);
        if (!e.data().scenes.count(e.currentSceneId()))
            return "the play ended in scene " + std::to_string(e.currentSceneId()) + ", which the data lacks";
    } catch (const std::exception& ex) {
        return std::string("playing the layout threw ") + typeid(ex).name() + ": " + escapeControls(ex.what());
    }
    return std::nullopt;
}

// `name` empty: the input is a layout, named after the scene it gives itself.
std::optional<std::string> checkData(const std::string& name, bool andPlay, const std::string& input) {
    DataFolder& folder = DataFolder::get();
    const int id = layoutId(input);
    folder.put(name.empty() ? "scene-" + std::to_string(id) + ".xml" : name, input);
    Quiet quiet;
    GameData data;
    try {
        data = loadGameData(folder.root());
    } catch (const DataError& e) {
        return dataErrorProblem(e, folder.dataDir());
    } catch (const std::exception& e) {
        return std::string("the loader threw ") + typeid(e).name() + " instead of a data error: " + escapeControls(e.what());
    }
    if (!andPlay) return std::nullopt;
    return play(std::move(data), id);
}

// ---------------------------------------------------------------- scenario scripts

bool sameCommand(const ScenarioCommand& a, const ScenarioCommand& b) {
    return a.op == b.op && a.text == b.text && a.n == b.n && a.m == b.m && a.x == b.x && a.y == b.y &&
           a.name == b.name && a.value.kind() == b.value.kind() && a.value == b.value &&
           a.target.kind == b.target.kind && a.target.n == b.target.n && a.target.x == b.target.x &&
           a.target.y == b.target.y;
}

std::optional<std::string> checkScenario(const std::string& input) {
    std::istringstream in(input);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string at = "line " + std::to_string(n) + ": ";
        ParsedLine p = parseScenarioLine(line);
        if (p.kind == ParsedLine::Kind::Error) {
            if (p.error.empty()) return at + "an error without a reason";
            if (multiLine(p.error)) return at + "an error over more than one line: " + escapeControls(p.error);
        } else if (p.kind == ParsedLine::Kind::Command) {
            if (multiLine(p.command.text)) return at + "a command text over more than one line";
            ParsedLine again = parseScenarioLine(p.command.text);
            if (again.kind != ParsedLine::Kind::Command || !sameCommand(again.command, p.command))
                return at + "the command's own text " + escapeControls(p.command.text) + " reads as something else";
        }
    }
    return std::nullopt;
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> t = {
        {"save_slot", checkSaveSlot},
        {"game_xml", [](const std::string& in) { return checkData("game.xml", false, in); }},
        {"behaviors_xml", [](const std::string& in) { return checkData("behaviors.xml", false, in); }},
        {"resources_xml", [](const std::string& in) { return checkData("resources.xml", false, in); }},
        {"scenes_xml", [](const std::string& in) { return checkData("scenes.xml", false, in); }},
        {"layout_xml", [](const std::string& in) { return checkData("", false, in); }},
        {"layout_play", [](const std::string& in) { return checkData("", true, in); }},
        {"scenario", checkScenario},
    };
    return t;
}

const Target* findTarget(const std::string& name) {
    for (const auto& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace mw::fuzz
