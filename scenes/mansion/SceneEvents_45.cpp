// "Map": the travel map. Each destination sets out through its driving card; the back button
// cancels the trip by returning to the last save. The back button shows only once the player
// has set out somewhere other than Corville.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kCorville = 1;
constexpr int kDurby = 2;
constexpr int kBogsCreek = 3;
constexpr int kHome = 5;
constexpr int kSkyscraper = 7;
constexpr int kBack = 8;

constexpr double kSetOutFadeSeconds = 3;

class SceneEvents_45 : public SceneSheet {
public:
    explicit SceneEvents_45(Engine* e) : SceneSheet(e, scene::Map) {}

    void init() override {
        onTapActor(kCorville, [this] {
            goTo(scene::TravelToCorville);
            fadeOut(AmbienceChannel, kSetOutFadeSeconds);
            fadeOut(MainLoopChannel, kSetOutFadeSeconds);
        });
        onEveryStep([this] {
            if (attrIs(attr::BackMapDelete, 0)) recycle(kBack);
        });
        onTapActor(kSkyscraper, [this] { setOut(scene::TravelToBoss); });
        onEveryStep([this] {
            if (attrIs(attr::Safehouse, 1)) moveActor(kSkyscraper, 203, 116);
        });
        onTapActor(kDurby, [this] { setOut(mansion::TravelToDurby); });
        onTapActor(kBack, [this] {
            loadLastSave([this] {
                play(sound::MapClick);
                setFlag(attr::ComeFromLeft, false);
                // a name that names no scene leaves the map as it is, with its destinations
                requestSavedScene(kCut);
                releaseWalking();
            });
        });
        onTapActor(kHome, [this] { setOut(mansion::TravelToHome); });
        onTapActor(kBogsCreek, [this] { setOut(mansion::TravelToBogsCreek); });
    }

private:
    // Every trip but Corville's clears the entry flag and shows the back button from now on.
    void setOut(int card) {
        goTo(card);
        fadeOut(MainLoopChannel, kSetOutFadeSeconds);
        fadeOut(AmbienceChannel, kSetOutFadeSeconds);
        setFlag(attr::ComeFromLeft, false);
        setNumber(attr::BackMapDelete, 1);
    }
};

}  // namespace

void registerSceneEvents_45() { registerScene<SceneEvents_45>(scene::Map); }

}  // namespace mw::scenes
