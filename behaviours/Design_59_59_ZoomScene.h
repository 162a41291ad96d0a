// "Zoom Scene": scales the whole view; the logical screen shrinks or grows to match.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_59_59_ZoomScene : public SceneScript {
public:
    Design_59_59_ZoomScene(Engine* e, ActorPtr);
    std::string className() const override { return "Design_59_59_ZoomScene"; }

    virtual void _customBlock_zoomTo(double scale);
};

}  // namespace mw
