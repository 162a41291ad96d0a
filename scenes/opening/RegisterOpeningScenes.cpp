#include "common/Registration.h"

namespace mw {

void registerOpeningScenes() {}

}  // namespace mw
