// The catalogue: the game's compiled-in configuration, its input controls, and the tables
// of graphics and scenes it hands the engine while the loading screen runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace mw {

class Engine;

class MyAssets : public AssetLoader {
public:
    // --- stage and scaling ---
    static int stageWidth;
    static int stageHeight;
    static bool landscape;
    static bool autorotate;
    static bool stretchToFit;
    static bool scaleToFit1;
    static bool scaleToFit2;
    static bool scaleToFit3;
    static int scaleMode;
    static bool startInFullScreen;
    // --- images ---
    static double maxScale;
    static double gameScale;
    static std::string gameImageBase;
    static bool always1x;
    static bool antialias;
    // --- initial scene and physics ---
    static int initSceneID;
    static int physicsMode;
    // --- debug and console ---
    static bool releaseMode;
    static bool showConsole;
    static bool debugDraw;
    // --- outside services: none exist in this game; the identifiers stay empty ---
    static std::string whirlID;
    static bool adPositionBottom;
    static std::string mochiID;
    static std::string cpmstarID;
    static std::string newgroundsID;
    static std::string newgroundsKey;
    // --- platform switch ---
    static bool disableBackButton;

    // The image folder in use: "1x", since maxScale caps the image scale at 1.
    static std::string imageBase();

    // The controls in their order of definition: name and key code.
    static const std::vector<std::pair<std::string, int>>& controls();
    // The scene table in its order of registration.
    static const std::vector<std::pair<int, std::string>>& sceneTable();
    // Every resource key with its file, in the order they are registered.
    struct Resource {
        std::string key, path;
        bool text = false;
        int step = 0;  // the step that registers it
    };
    static const std::vector<Resource>& resourceTable();
    static constexpr int kResourceSteps = 293;

    // Defines the input controls on the engine it is made for (none when null).
    explicit MyAssets(Engine* engine);

    void loadScenes(std::map<int, std::string>& scenes) override;
    void loadResources(AssetMap& assets) override;
};

// The mobile-ad service the engine starts with `whirlID`: this game shows no ads and has no
// network code, so it does nothing.
class AdService {
public:
    static void initialize(const std::string& id) {}
};

}  // namespace mw
