#include "common/Registration.h"

namespace mw {

void registerMansionScenes() {}

}  // namespace mw
