// Save slots on disk: one file per slot, versioned, with a checksum, written atomically.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Value.h"

namespace mw {

class SaveStore {
public:
    explicit SaveStore(std::string dir);
    const std::string& dir() const { return dir_; }
    void setDir(std::string dir) { dir_ = std::move(dir); }
    // Writes every attribute under the slot; false (logged, old slot intact) on failure.
    bool write(const std::string& slot, const std::map<std::string, Value>& attrs);
    // Reads the slot; nothing when absent. A damaged slot (truncated, unknown version, bad
    // checksum, a value of a kind the game never writes) is logged, renamed aside, and absent.
    std::optional<std::map<std::string, Value>> read(const std::string& slot);
    bool exists(const std::string& slot) const;
    std::string pathFor(const std::string& slot) const;

private:
    std::string dir_;
};

}  // namespace mw
