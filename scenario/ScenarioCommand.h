// The scenario language: one line of a script read into a command, or what is wrong with it.
#pragma once

#include <string>

#include "engine/Value.h"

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

}  // namespace mw
