#include "common/Registration.h"

namespace mw {

void registerActorSheets() {}

}  // namespace mw
