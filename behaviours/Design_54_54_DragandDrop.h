// "Drag and Drop": a press on the actor grabs it; it then sits under the pointer.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_54_54_DragandDrop : public ActorScript {
public:
    Design_54_54_DragandDrop(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_54_54_DragandDrop"; }
    void init() override;

    bool _Grabbed = false;
    double _XOffset = 0;
    double _YOffset = 0;
    double _OldX = 0;
    double _OldY = 0;
    bool _CannotExitScreen = true;
    Value actorRef_;

private:
    void update();
};

}  // namespace mw
