/*
 * Keeps the drawn rectangles, the stage's size and its resize listeners, and one shared state
 * behind Lib and Universal. Lib::create stores the request and passes it to the host, or without
 * one goes straight to stageReady, which makes the stage and runs the on-loaded function. A host
 * therefore has to be set before create is called.
 */
#include "shell/Display.h"

namespace mw {

void Graphics::beginFill(std::uint32_t color, double alpha) {
    color_ = color;
    alpha_ = alpha;
    filling_ = true;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    if (!filling_) return;  // nothing to fill with: draws nothing
    // The colour and alpha are copied into the rectangle, so a later beginFill affects only what
    // is drawn after it.
    fills_.push_back(Fill{color_, alpha_, Box{x, y, w, h}});
}

std::shared_ptr<LoaderInfo> LoaderInfo::create(const void*) { return std::make_shared<LoaderInfo>(); }

std::function<bool(int)> Stage::shouldRotateInterface;

Stage::Stage(int designWidth, int designHeight, int windowWidth, int windowHeight)
    : designW_(designWidth), designH_(designHeight), windowW_(windowWidth), windowH_(windowHeight) {}

void Stage::addEventListener(Event type, std::function<void()> listener) {
    // An empty listener is dropped here because calling it in resize would throw.
    if (type == Event::RESIZE && listener) resizeListeners_.push_back(std::move(listener));
}

void Stage::resize(int windowWidth, int windowHeight) {
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    // Adding to the vector while looping over it could invalidate the iterators. A listener added
    // during a resize first runs on the next one.
    auto listeners = resizeListeners_;  // a listener may add another
    for (auto& l : listeners) l();
}

namespace {

struct LibState {
    PackageIdentity package;
    StageRequest request;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::unique_ptr<Stage> stage;
    Lib::Host host;
    std::function<void()> universalStart;
};

// Built on first use, so callers don't depend on the order in which static objects are
// initialised.
LibState& state() {
    static LibState s;
    return s;
}

}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& package,
                     const std::string& version) {
    state().package = PackageIdentity{company, file, package, version};
}

void Lib::create(std::function<void()> onLoaded, int width, int height, double frameRate, std::uint32_t color,
                 int flags, const std::string& title, const std::string& icon, StageClass stageClass) {
    auto& s = state();
    s.request = StageRequest{std::move(onLoaded), width, height, frameRate, color, flags, title, icon,
                             std::move(stageClass)};
    if (s.host)
        s.host(s.request);
    else
        stageReady(width, height);
}

const PackageIdentity& Lib::package() { return state().package; }
const StageRequest& Lib::request() { return state().request; }
Sprite& Lib::current() { return *state().root; }
std::shared_ptr<Sprite> Lib::currentShared() { return state().root; }
Stage* Lib::stage() { return state().stage.get(); }
void Lib::setHost(Host host) { state().host = std::move(host); }

void Lib::stageReady(int windowWidth, int windowHeight) {
    auto& s = state();
    const auto& r = s.request;
    // An empty stage class gives a plain Stage, which reports the window's size. The stage is
    // stored before onLoaded runs, because that function fetches it through Lib::stage.
    s.stage = r.stageClass ? r.stageClass(r.width, r.height, windowWidth, windowHeight)
                           : std::make_unique<Stage>(r.width, r.height, windowWidth, windowHeight);
    if (r.onLoaded) r.onLoaded();
}

void Lib::reset() {
    auto& s = state();
    s.stage.reset();
    // Replaced rather than cleared, since current() dereferences the root without a check.
    s.root = std::make_shared<Sprite>();
    s.host = nullptr;
    s.request = StageRequest{};
    s.package = PackageIdentity{};
    s.universalStart = nullptr;
    Stage::shouldRotateInterface = nullptr;
}

void Universal::main() {
    if (state().universalStart) state().universalStart();
}

void Universal::setStart(std::function<void()> start) { state().universalStart = std::move(start); }

}  // namespace mw
