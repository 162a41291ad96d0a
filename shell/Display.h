// Our small stand-ins for the application, stage and display calls the entry point makes:
// the package identity, the stage request, the display root, sprites and their graphics.
// The window backend (or nothing, headless) serves the request through Lib's host.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mw {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// A display object's vector drawing: only filled rectangles are needed.
class Graphics {
public:
    struct Fill {
        std::uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
        Box box;
    };
    void clear() { fills_.clear(); filling_ = false; }
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void drawRect(double x, double y, double w, double h);
    const std::vector<Fill>& fills() const { return fills_; }

private:
    std::uint32_t color_ = 0;
    double alpha_ = 1;
    bool filling_ = false;
    std::vector<Fill> fills_;
};

class LoaderInfo {
public:
    static std::shared_ptr<LoaderInfo> create(const void* source);
};

class Sprite {
public:
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    Graphics graphics;
    std::shared_ptr<LoaderInfo> loaderInfo;

    void addChild(std::shared_ptr<Sprite> child) { children_.push_back(std::move(child)); }
    const std::vector<std::shared_ptr<Sprite>>& children() const { return children_; }
    void removeChildren() { children_.clear(); }

private:
    std::vector<std::shared_ptr<Sprite>> children_;
};

enum class StageAlign { TOP, TOP_LEFT, TOP_RIGHT, LEFT, RIGHT, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER };
enum class StageScaleMode { SHOW_ALL, EXACT_FIT, NO_BORDER, NO_SCALE };
enum class Event { RESIZE };

class Stage {
public:
    // Interface orientations, as the device numbers them.
    static constexpr int OrientationPortrait = 1;
    static constexpr int OrientationPortraitUpsideDown = 2;
    static constexpr int OrientationLandscapeRight = 3;
    static constexpr int OrientationLandscapeLeft = 4;
    static constexpr int OrientationFaceUp = 5;
    static constexpr int OrientationFaceDown = 6;

    // Asked whenever the device wants to turn the interface and no fixed orientation is set.
    static std::function<bool(int)> shouldRotateInterface;

    Stage(int designWidth, int designHeight, int windowWidth, int windowHeight);
    virtual ~Stage() = default;

    StageAlign align = StageAlign::CENTER;
    StageScaleMode scaleMode = StageScaleMode::SHOW_ALL;

    // The size the stage reports; a plain stage reports its window's size.
    virtual int stageWidth() const { return windowW_; }
    virtual int stageHeight() const { return windowH_; }
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    int designWidth() const { return designW_; }
    int designHeight() const { return designH_; }

    void addChild(std::shared_ptr<Sprite> child) { children_.push_back(std::move(child)); }
    const std::vector<std::shared_ptr<Sprite>>& children() const { return children_; }
    void addEventListener(Event type, std::function<void()> listener);
    // The window changed size: every resize listener runs.
    void resize(int windowWidth, int windowHeight);

private:
    int designW_, designH_, windowW_, windowH_;
    std::vector<std::shared_ptr<Sprite>> children_;
    std::vector<std::function<void()>> resizeListeners_;
};

// Reports the design size as its size, whatever the window: the engine does the stretching.
class ScaledStage : public Stage {
public:
    using Stage::Stage;
    int stageWidth() const override { return designWidth(); }
    int stageHeight() const override { return designHeight(); }
};

// Window flags of the stage request.
enum WindowFlags : int {
    FULLSCREEN = 1,
    BORDERLESS = 2,
    RESIZABLE = 4,
    HARDWARE = 8,
    VSYNC = 16,
    HW_AA = 32,
    HW_AA_HIRES = 64,
    ALLOW_SHADERS = 128,
    REQUIRE_SHADERS = 256,
};

using StageClass = std::function<std::unique_ptr<Stage>(int designW, int designH, int windowW, int windowH)>;

template <class T>
StageClass stageClassOf() {
    return [](int dw, int dh, int ww, int wh) -> std::unique_ptr<Stage> { return std::make_unique<T>(dw, dh, ww, wh); };
}

struct PackageIdentity {
    std::string company, file, package, version;
};

struct StageRequest {
    std::function<void()> onLoaded;
    int width = 0, height = 0;
    double frameRate = 0;
    std::uint32_t color = 0;
    int flags = 0;
    std::string title;
    std::string icon;  // empty: none
    StageClass stageClass;
};

class Lib {
public:
    static void setPackage(const std::string& company, const std::string& file, const std::string& package,
                           const std::string& version);
    static void create(std::function<void()> onLoaded, int width, int height, double frameRate,
                       std::uint32_t color, int flags, const std::string& title, const std::string& icon,
                       StageClass stageClass);

    static const PackageIdentity& package();
    static const StageRequest& request();
    // The application's root display object; its stage once the stage exists.
    static Sprite& current();
    static std::shared_ptr<Sprite> currentShared();
    static Stage* stage();

    // Who serves stage requests: it opens its window and then calls stageReady with the
    // window's size. Without a host the stage is made at once at the requested size.
    using Host = std::function<void(const StageRequest&)>;
    static void setHost(Host host);
    static void stageReady(int windowWidth, int windowHeight);
    // Forgets the stage, the root and the host (a fresh start, for tests).
    static void reset();
};

// The engine's start-up class: the entry point hands control to it once the stage exists.
class Universal {
public:
    static void main();
    static void setStart(std::function<void()> start);
};

}  // namespace mw
