#include "common/Registration.h"

namespace mw {

void registerBehaviours() {}

}  // namespace mw
