// Save slots on disk: one file per slot, versioned, with a checksum, written atomically.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Value.h"

namespace mw {

class SaveStore {
public:
    explicit SaveStore(std::string dir);
    ~SaveStore();  // waits for the saves still being synced
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& dir() const { return dir_; }
    void setDir(std::string dir);
    // Writes every attribute under the slot; false (logged, old slot intact) on failure. A
    // slot that already holds exactly these bytes is left as it is.
    bool write(const std::string& slot, const std::map<std::string, Value>& attrs);
    // Reads the slot; nothing when absent. A damaged slot (truncated, unknown version, bad
    // checksum, a value of a kind the game never writes) is logged, renamed aside, and absent.
    std::optional<std::map<std::string, Value>> read(const std::string& slot);
    bool exists(const std::string& slot) const;
    std::string pathFor(const std::string& slot) const;

    // Keeps the wait for the disk off the caller's thread: write() fills the temporary file
    // and answers; a worker syncs it and renames it over the slot, one save after another.
    // A sync or rename that fails there is logged by poll() and the slot keeps its last
    // contents. Reads and exists() first wait for the saves handed over.
    void setSyncInBackground(bool on);
    bool syncsInBackground() const { return worker_ != nullptr; }
    void flush() const;  // until every save handed over is on disk
    void poll();         // logs what the worker could not do; call it where the log is written

    // A folder that goes with the run (a headless run's scratch folder) need not wait for the
    // disk at all: saves are still written aside and renamed over the slot, so a kill at any
    // moment leaves the old slot or the new one.
    void setDurable(bool on) { durable_ = on; }
    bool durable() const { return durable_; }

private:
    struct Worker;
    bool unchanged(const std::string& path, const std::string& data) const;
    void stopWorker();

    std::string dir_;
    bool durable_ = true;
    std::unique_ptr<Worker> worker_;
};

}  // namespace mw
