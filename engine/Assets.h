// The asset map the catalogue fills while loading, and the loading-progress stand-in.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mw {

struct AssetEntry {
    std::string path;   // "assets/graphics/1x/sprite-1-0.png"
    bool text = false;  // a text asset (font description)
    bool loaded = true; // false while its atlas is unloaded
};

class AssetMap {
public:
    void set(const std::string& key, AssetEntry e) { map_[key] = std::move(e); }
    const AssetEntry* find(const std::string& key) const;
    bool has(const std::string& key) const { return map_.count(key) != 0; }
    size_t size() const { return map_.size(); }
    const std::map<std::string, AssetEntry>& entries() const { return map_; }
    void clear() { map_.clear(); }

private:
    std::map<std::string, AssetEntry> map_;
};

// The catalogue's interface as the engine calls it while loading.
class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    virtual void loadScenes(std::map<int, std::string>& scenes) = 0;
    virtual void loadResources(AssetMap& assets) = 0;
};

// Loading progress out of 100, forwarded to the loading screen when one shows.
class Data {
public:
    static Data& instance();
    void updatePreloader(int progress);
    void setSink(std::function<void(int)> sink) { sink_ = std::move(sink); }
    const std::vector<int>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

private:
    std::function<void(int)> sink_;
    std::vector<int> history_;
};

}  // namespace mw
