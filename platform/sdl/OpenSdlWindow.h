// The SDL window the program's entry opens when the game asks for its stage.
#pragma once

#include <memory>
#include <string>

#include "engine/WindowPlatform.h"

namespace mw {

// A WindowOpener: the request as an SdlConfig (full screen only on phones and tablets).
std::unique_ptr<WindowPlatform> openSdlWindow(const WindowRequest& request, std::string* error);

}  // namespace mw
