// Scenario scripts: plain-text play-throughs run headless on the simulated clock, with
// expectations about scenes, attributes, actors, channels, saves and the log.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Value.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw {

// Where a pointer command aims: the centre of a region or actor, or a screen pixel.
struct ScenarioTarget {
    enum class Kind { Region, Actor, Point };
    Kind kind = Kind::Point;
    int n = 0;
    double x = 0, y = 0;
};

struct ScenarioCommand {
    enum class Op {
        Boot, Scene, Set, Wait,
        Move, Press, Release, Tap, Touch,
        KeyDown, KeyUp, Tilt, PlaceOnRegion, PlaceAt,
        ExpectScene, ExpectAttr, ExpectAttrUnset, ExpectScore,
        ExpectActorAt, ExpectActorX, ExpectActorY, ExpectActorGone, ExpectRegionAt,
        ExpectChannelPlaying, ExpectChannelSilent, ExpectChannelVolume, ExpectChannelLevel,
        ExpectPlayed, ExpectSaved, ExpectSavedUnset, ExpectLog,
        Dump,
    };
    Op op = Op::Boot;
    int line = 0;
    std::string text;  // the command as written, without its comment
    int n = 0;         // scene, actor, region or channel number
    int m = 0;         // region (place), sound id (playing, played)
    double x = 0, y = 0;
    std::string name;  // attribute, control or log text
    Value value;       // set, expect attr, expect saved, expect score
    ScenarioTarget target;

    bool isExpectation() const { return op >= Op::ExpectScene && op <= Op::ExpectLog; }
};

struct ParsedLine {
    enum class Kind { Blank, Command, Error };
    Kind kind = Kind::Blank;
    ScenarioCommand command;
    std::string error;
};

// One line of a script: a command, nothing (blank or a comment), or what is wrong with it.
ParsedLine parseScenarioLine(const std::string& line);

// The game running on the headless platform, driven frame by frame.
class HeadlessSession {
public:
    static constexpr double kFrameMs = 1000.0 / Engine::kFps;

    HeadlessSession(GameData data, std::string saveDir);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the engine with the catalogue (when one is registered), applies the overrides
    // after the data's initial values and loads the initial scene, or `scene` instead.
    void start(std::optional<int> scene, const AttrMap& overrides = {});
    bool started() const { return started_; }

    // One frame of 1000/65 ms through the platform's input and Engine::frame.
    void frame();
    // Frames until `ms` more have passed; a part of a frame left over carries to the next call.
    void runFor(double ms);
    double simulatedMs() const { return frameTime(frames_); }
    long long frames() const { return frames_; }

    Engine& engine() { return *engine_; }
    HeadlessPlatform& platform() { return platform_; }

private:
    static double frameTime(long long k) { return static_cast<double>(k) * 1000.0 / Engine::kFps; }

    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<AssetLoader> catalogue_;
    bool started_ = false;
    long long frames_ = 0;
    double deadlineMs_ = 0;
};

// Plays a script and reports on `out`. Exit codes: 0 every expectation held, 1 one failed,
// 2 the script is wrong (a line that is not a command, a file that cannot be read).
class ScenarioRunner {
public:
    ScenarioRunner(GameData data, std::string saveDir, std::ostream& out);
    ~ScenarioRunner();

    int runFile(const std::string& path);
    int runText(const std::string& name, const std::string& text);

    // Saves in a folder that goes with the run need not reach the disk (SaveStore::setDurable).
    void setSavesDurable(bool on) { durableSaves_ = on; }

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    HeadlessSession* session() { return session_.get(); }

private:
    void execute(const ScenarioCommand& c);
    // Answers the failure text, or nothing when the command held.
    std::optional<std::string> perform(const ScenarioCommand& c);
    std::optional<std::string> expectation(const ScenarioCommand& c);
    void fail(const ScenarioCommand& c, const std::string& got);

    GameData data_;
    std::string saveDir_;
    std::ostream& out_;
    std::string file_;
    std::unique_ptr<HeadlessSession> session_;
    AttrMap pendingAttrs_;
    bool durableSaves_ = true;
    int passed_ = 0, failed_ = 0;
};

}  // namespace mw
