/*
 * Looks up loaded assets by key, giving null for an unknown one, and records and forwards loading
 * progress.
 */
#include "engine/Assets.h"

namespace mw {

const AssetEntry* AssetMap::find(const std::string& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

Data& Data::instance() {
    static Data d;
    return d;
}

void Data::updatePreloader(int progress) {
    history_.push_back(progress);
    if (sink_) sink_(progress);
}

}  // namespace mw
