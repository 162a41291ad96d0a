// The on-screen arrows: a press on the arrow holds its walking control, a release over it
// lets go. A finger that slides off leaves the control held; the walking scenes release
// both controls on every release of the pointer.
#include "actors/ActorSheet.h"

namespace mw::actors {
namespace {

class ArrowButton : public ActorSheet {
public:
    ArrowButton(Engine* e, ActorPtr a, int typeId)
        : ActorSheet(e, std::move(a), typeId),
          control_(typeId == type::LeftArrowButton ? names::control::Left : names::control::Right) {}

    void init() override {
        whenPressed([this] { simulateKeyPress(control_); });
        whenReleased([this] { simulateKeyRelease(control_); });
    }

private:
    std::string control_;
};

}  // namespace

void registerArrowButtons() {
    registerSheet<ArrowButton>(type::LeftArrowButton);
    registerSheet<ArrowButton>(type::RightArrowButton);
}

}  // namespace mw::actors
