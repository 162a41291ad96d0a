#include "common/Registration.h"

namespace mw {

void registerFinaleScenes() {}

}  // namespace mw
