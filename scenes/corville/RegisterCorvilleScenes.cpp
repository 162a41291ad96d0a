#include "common/Registration.h"

namespace mw {

void registerCorvilleScenes() {}

}  // namespace mw
