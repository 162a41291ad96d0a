// "mansion 1": the home street, where the trip home arrives. The car's spot opens the map;
// walking east leads to the front of the mansion. A first-visit caption shows once, if the
// player stays for it.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kWhereILive = 5;
constexpr int kPasserBy = 8;
constexpr int kMapButton = 11;

class SceneEvents_53 : public SceneSheet {
public:
    explicit SceneEvents_53(Engine* e) : SceneSheet(e, mansion::Mansion1) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(kMapButton);
        objectiveNotes({{10, 19}});
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, 372);
            autosave();
        });
        objectiveNotes({{7, 23}, {6, 21}});
        onEnter(2, kPasserBy, [this] { play(sound::Cue); });
        onCreated(kPlayer, [this] {
            after(2000, [this] {
                if (!attrIs(attr::WhereILiveText, 0)) return;
                moveActorY(kWhereILive, kCaptionY);
                // counted as seen only once it has been on screen in full
                after(kCaptionMs, [this] {
                    moveActorY(kWhereILive, kCaptionHiddenY);
                    setNumber(attr::WhereILiveText, 1);
                });
            });
        });
        objectiveNotes({{4, 17}});
        onTapRegion(1, [this] {
            play(sound::MapClick);
            goTo(scene::Map);
            setFlag(attr::ComeFromLeft, false);
        });
        walkingExit(0, kPlayer, mansion::Mansion2, FromLeft::No);
    }
};

}  // namespace

void registerSceneEvents_53() { registerScene<SceneEvents_53>(mansion::Mansion1); }

}  // namespace mw::scenes
