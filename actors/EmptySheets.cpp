// The sheets that register nothing: one class, registered under each type's name.
#include "actors/ActorSheet.h"
#include "actors/SheetIds.h"

namespace mw::actors {
namespace {

class EmptySheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
};

}  // namespace

void registerEmptySheets() {
    for (int id : kEmptySheets) registerSheet<EmptySheet>(id);
}

}  // namespace mw::actors
