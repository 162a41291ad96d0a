// The game data as the loader reads it from assets/data (schema in docs/game-data.md).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Draw.h"
#include "engine/Value.h"

namespace mw {

// Declared kind of a behaviour attribute in behaviors.xml / of a game attribute in game.xml.
enum class AttrKind { Number, Boolean, Text, Actor, ActorType, Font, Sound, List, Any };

std::optional<AttrKind> parseAttrKind(const std::string& s);
const char* attrKindName(AttrKind k);
// Converts a data text (as written in the XML) into a Value of the declared kind.
Value valueFromData(AttrKind kind, const std::string& text);

enum class Layer { Front = 0, Middle = 1, Back = 2 };

struct Group {
    int id = 0;
    std::string name;
};

struct AttachedBehavior {
    std::string name;  // display name, as in behaviors.xml
    bool enabled = true;
    std::vector<std::pair<std::string, std::string>> attributes;  // display name -> data text
};

struct ActorType {
    int id = 0;
    std::string name;   // UpperCamelCase name, e.g. "Player"
    std::string label;  // short text drawn on the placeholder box
    Look look = Look::Piece;
    int sprite = -1;    // sprite id: images "sprite-<sprite>-<n>.png"
    double width = 32, height = 32;
    int physicsMode = 1;  // 0 full, 1 simple, 2 none (no scripts)
    int group = 0;
    bool pausable = false;
    bool ignoreGravity = true;
    bool fixedRotation = true;
    double mass = 1.0;
    double friction = 0.0;
    double restitution = 0.0;
    bool sensor = false;
    int eventSnippetId = -1;  // behaviour record id of the type's sheet; -1 none
    std::vector<std::string> animations;  // index = animation strip n
    std::string defaultAnimation;
    std::vector<AttachedBehavior> behaviors;  // the type's own behaviours ("snippets")
};

struct SoundRef {
    int id = 0;
    bool music = false;  // assets/music vs assets/sfx
    std::string label;
    double durationMs = 1000;  // used by the headless audio for one-shot ends
    std::string path() const;  // relative to the assets folder
};

struct FontRef {
    int id = 0;
    std::string label;
};

struct BackgroundDef {
    int id = 0;
    std::string label;
    int frames = 1;
};

struct BehaviorAttrDecl {
    std::string name;  // display name
    AttrKind kind = AttrKind::Number;
};

struct BehaviorDef {
    int id = 0;
    std::string name;       // display name ("Score Manager")
    std::string className;  // "scripts.Design_55_55_ScoreManager"
    bool actorType = true;  // type="actor" vs "scene"
    std::vector<BehaviorAttrDecl> attributes;
    const BehaviorAttrDecl* findAttr(const std::string& name) const;
};

struct ActorPlacement {
    int number = 0;
    int type = 0;
    double x = 0, y = 0;
    Layer layer = Layer::Front;
    double scaleX = 1, scaleY = 1;
    std::string label;  // overrides the type's label when not empty
    bool drawing = true;
    std::vector<AttachedBehavior> behaviors;
};

struct RegionPlacement {
    int number = 0;
    double x = 0, y = 0, width = 0, height = 0;
    std::string label;
};

struct SceneDef {
    int id = 0;
    std::string name;
    std::string file;  // scene-<id>.xml
    bool hasLayout = false;
    double width = 480, height = 320;
    double gravityX = 0, gravityY = 0;
    std::string events;  // sheet class name; empty for none
    int background = -1;
    std::string label;   // what the backdrop shows (placeholder text)
    std::vector<AttachedBehavior> behaviors;
    std::vector<ActorPlacement> actors;
    std::vector<RegionPlacement> regions;
};

struct GameAttributeDef {
    std::string name;
    AttrKind kind = AttrKind::Number;
    Value initial;
};

struct GameData {
    std::string root;  // the assets folder
    int stageWidth = 480, stageHeight = 320;
    int initScene = 112;
    std::vector<GameAttributeDef> attributes;
    std::vector<Group> groups;
    std::vector<std::pair<int, int>> collidingGroups;  // pairs of groups that collide
    std::vector<int> atlases;
    std::map<int, std::shared_ptr<ActorType>> actorTypes;
    std::map<int, std::shared_ptr<SoundRef>> sounds;
    std::map<int, std::shared_ptr<FontRef>> fonts;
    std::map<int, BackgroundDef> backgrounds;
    std::map<int, BehaviorDef> behaviors;  // by record id
    std::map<int, SceneDef> scenes;        // by scene id
    std::vector<int> sceneOrder;           // as listed in scenes.xml

    const BehaviorDef* behaviorByName(const std::string& displayName) const;
    bool groupsCollide(int a, int b) const;
};

// Thrown by the loader: the file, the element and the problem.
struct DataError : std::runtime_error {
    DataError(const std::string& file, const std::string& element, const std::string& problem);
    std::string file, element, problem;
};

// Reads and checks every data file under root (root/data/*.xml); throws DataError.
GameData loadGameData(const std::string& assetsRoot);

}  // namespace mw
