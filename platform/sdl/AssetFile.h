// Where a file the game data names lies: under the assets folder in use, whether or not the
// data wrote the "assets/" in front of it.
#pragma once

#include <string>

namespace mw {

inline std::string assetFile(const std::string& dataDir, const std::string& path) {
    const std::string pre = "assets/";
    const std::string rel = path.rfind(pre, 0) == 0 ? path.substr(pre.size()) : path;
    return dataDir.empty() ? rel : dataDir + "/" + rel;
}

}  // namespace mw
