#include "common/Registration.h"

namespace mw {

void registerCatalogue() {}

}  // namespace mw
