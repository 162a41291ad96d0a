#include "common/Registration.h"
#include "engine/Registry.h"
#include "shell/MyAssets.h"

namespace mw {

void registerCatalogue() {
    // The engine keeps the object as void and uses it as its AssetLoader: hand it that pointer.
    Registry::instance().addObject("scripts.MyAssets", [](Engine* engine) {
        std::shared_ptr<AssetLoader> loader = std::make_shared<MyAssets>(engine);
        return std::static_pointer_cast<void>(loader);
    });
}

}  // namespace mw
