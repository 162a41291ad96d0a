// "Background Music": loops a music on a channel when the scene starts.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_114_114_BackgroundMusic : public SceneScript {
public:
    Design_114_114_BackgroundMusic(Engine* e, ActorPtr);
    std::string className() const override { return "Design_114_114_BackgroundMusic"; }
    void init() override;

    double _Channel = 0;
    bool _StopChannelFirst = true;
    Value _MusictoPlay;
};

}  // namespace mw
