// Save slots on disk.
//
// A slot file is one header line and a body:
//   "MWSAVE <version> <body bytes> <crc32 of the body, 8 lowercase hex digits>\n" <body>
// The body is a run of entries, each a name followed by a value:
//   name   K<len>:<bytes>
//   value  N (none) | Z (null) | B0 | B1 | I<decimal>; | D<16 hex digits: the double's bits>;
//          | S<len>:<bytes> | L<count>: followed by <count> values
// Texts carry their length, so any byte may appear in them; doubles carry their bits, so
// they come back exactly. The header must be exactly as we write it, so a single changed
// byte anywhere in the file is caught (by the header check or by the checksum).

#include "engine/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace mw {

namespace {

constexpr int kVersion = 1;
constexpr const char* kMagic = "MWSAVE ";
constexpr int kMaxDepth = 32;  // lists inside lists; the game never nests deeper than one

std::string errnoText() { return std::strerror(errno); }

// A name read from a slot, in quotes, its control bytes as \xNN: the log line stays one line.
std::string shownName(const std::string& s) { return "\"" + escapeControls(s) + "\""; }

const char* kindWord(ValueKind k) {
    switch (k) {
        case ValueKind::Actor: return "an actor";
        case ValueKind::ActorType: return "an actor type";
        case ValueKind::Group: return "a group";
        case ValueKind::Region: return "a region";
        case ValueKind::Sound: return "a sound";
        case ValueKind::Font: return "a font";
        default: return "a value";
    }
}

// Appends the encoding of v; false (with the offending kind) when v holds a reference.
bool encodeValue(const Value& v, std::string& out, ValueKind& bad, int depth) {
    switch (v.kind()) {
        case ValueKind::None: out += 'N'; return true;
        case ValueKind::Null: out += 'Z'; return true;
        case ValueKind::Bool: out += v.truthy() ? "B1" : "B0"; return true;
        case ValueKind::Int: out += 'I' + std::to_string(v.integer()) + ';'; return true;
        case ValueKind::Number: {
            double d = v.numeric();
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            char buf[24];
            std::snprintf(buf, sizeof buf, "D%016" PRIx64 ";", bits);
            out += buf;
            return true;
        }
        case ValueKind::Text: {
            std::string t = *v.optText();
            out += 'S' + std::to_string(t.size()) + ':' + t;
            return true;
        }
        case ValueKind::List: {
            if (depth >= kMaxDepth) { bad = ValueKind::List; return false; }
            const auto& items = *v.list();
            out += 'L' + std::to_string(items.size()) + ':';
            for (const auto& item : items)
                if (!encodeValue(item, out, bad, depth + 1)) return false;
            return true;
        }
        default:
            bad = v.kind();
            return false;
    }
}

std::string header(size_t bodyLen, unsigned long crc) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s%d %zu %08lx\n", kMagic, kVersion, bodyLen, crc);
    return buf;
}

unsigned long crcOf(const std::string& body) {
    return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                 static_cast<uInt>(body.size()));
}

// Reads the body; any problem is reported as text.
class BodyReader {
public:
    explicit BodyReader(const std::string& s) : s_(s) {}

    std::optional<std::map<std::string, Value>> readAll(std::string& problem) {
        std::map<std::string, Value> out;
        while (pos_ < s_.size()) {
            if (s_[pos_] != 'K') return fail(problem, "expected an attribute name");
            ++pos_;
            std::string name;
            if (!readCounted(name)) return fail(problem, "bad attribute name");
            Value v;
            if (!readValue(v, 0)) return fail(problem, problem_.empty() ? "bad value" : problem_);
            if (out.count(name)) return fail(problem, "attribute " + shownName(name) + " appears twice");
            out.emplace(std::move(name), std::move(v));
        }
        return out;
    }

private:
    std::nullopt_t fail(std::string& problem, const std::string& why) {
        problem = why + " at body offset " + std::to_string(pos_);
        return std::nullopt;
    }

    // Digits up to the terminator; at most 19 of them.
    bool readUnsigned(unsigned long long& n, char term) {
        size_t start = pos_;
        n = 0;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            if (pos_ - start >= 19) return false;
            n = n * 10 + static_cast<unsigned>(s_[pos_] - '0');
            ++pos_;
        }
        if (pos_ == start || pos_ >= s_.size() || s_[pos_] != term) return false;
        ++pos_;
        return true;
    }

    bool readCounted(std::string& out) {
        unsigned long long len;
        if (!readUnsigned(len, ':')) return false;
        if (len > s_.size() - pos_) return false;
        out.assign(s_, pos_, static_cast<size_t>(len));
        pos_ += static_cast<size_t>(len);
        return true;
    }

    bool readValue(Value& v, int depth) {
        if (pos_ >= s_.size()) return false;
        char k = s_[pos_++];
        switch (k) {
            case 'N': v = Value::none(); return true;
            case 'Z': v = Value::null(); return true;
            case 'B': {
                if (pos_ >= s_.size() || (s_[pos_] != '0' && s_[pos_] != '1')) return false;
                v = Value(s_[pos_++] == '1');
                return true;
            }
            case 'I': {
                bool neg = pos_ < s_.size() && s_[pos_] == '-';
                if (neg) ++pos_;
                unsigned long long n;
                if (!readUnsigned(n, ';')) return false;
                if (n > (neg ? 9223372036854775808ull : 9223372036854775807ull)) return false;
                long long i = neg ? static_cast<long long>(0 - n) : static_cast<long long>(n);
                v = Value(i);
                return true;
            }
            case 'D': {
                if (s_.size() - pos_ < 17 || s_[pos_ + 16] != ';') return false;
                std::uint64_t bits = 0;
                for (int i = 0; i < 16; ++i) {
                    char c = s_[pos_ + i];
                    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
                    if (d < 0) return false;
                    bits = (bits << 4) | static_cast<std::uint64_t>(d);
                }
                pos_ += 17;
                double d;
                std::memcpy(&d, &bits, sizeof d);
                v = Value(d);
                return true;
            }
            case 'S': {
                std::string t;
                if (!readCounted(t)) return false;
                v = Value(std::move(t));
                return true;
            }
            case 'L': {
                if (depth >= kMaxDepth) { problem_ = "lists nested too deep"; return false; }
                unsigned long long count;
                if (!readUnsigned(count, ':')) return false;
                ValueList items;
                for (unsigned long long i = 0; i < count; ++i) {
                    Value item;
                    if (!readValue(item, depth + 1)) return false;
                    items.push_back(std::move(item));
                }
                v = Value::newList(std::move(items));
                return true;
            }
            default: {
                --pos_;
                char buf[8];
                if (k >= 0x21 && k <= 0x7e) std::snprintf(buf, sizeof buf, "'%c'", k);
                else std::snprintf(buf, sizeof buf, "0x%02x", static_cast<unsigned char>(k));
                problem_ = std::string("a value of kind ") + buf + " that the game never writes";
                return false;
            }
        }
    }

    const std::string& s_;
    size_t pos_ = 0;
    std::string problem_;
};

// Checks the header and the checksum; gives the body or the reason the slot is damaged.
std::optional<std::string> checkFile(const std::string& data, std::string& reason) {
    const std::string magic = kMagic;
    if (data.size() < magic.size()) {
        reason = magic.compare(0, data.size(), data) == 0 ? "truncated (no header)" : "not a save file";
        return std::nullopt;
    }
    if (data.compare(0, magic.size(), magic) != 0) {
        reason = "not a save file";
        return std::nullopt;
    }
    size_t nl = data.find('\n');
    if (nl == std::string::npos) {
        reason = data.size() < 64 ? "truncated (no complete header)" : "malformed header";
        return std::nullopt;
    }
    const std::string head = data.substr(0, nl + 1);
    int version = 0;
    size_t len = 0;
    unsigned long crc = 0;
    int used = 0;
    if (std::sscanf(head.c_str() + magic.size(), "%d%n", &version, &used) != 1 || used <= 0) {
        reason = "malformed header";
        return std::nullopt;
    }
    if (version != kVersion && std::to_string(version) == head.substr(magic.size(), used)) {
        reason = "unknown version " + std::to_string(version);
        return std::nullopt;
    }
    if (std::sscanf(head.c_str() + magic.size(), "%d %zu %8lx", &version, &len, &crc) != 3 ||
        header(len, crc) != head) {
        reason = "malformed header";
        return std::nullopt;
    }
    std::string body = data.substr(nl + 1);
    if (body.size() < len) {
        reason = "truncated (" + std::to_string(body.size()) + " of " + std::to_string(len) + " body bytes)";
        return std::nullopt;
    }
    if (body.size() > len) {
        reason = std::to_string(body.size() - len) + " bytes after the end of the slot";
        return std::nullopt;
    }
    if (crcOf(body) != crc) {
        reason = "checksum mismatch";
        return std::nullopt;
    }
    return body;
}

// Moves a damaged slot out of the way under the first free "<file>.damaged-<n>".
void moveAside(const std::string& path, const std::string& reason) {
    namespace fs = std::filesystem;
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (std::rename(path.c_str(), target.c_str()) == 0) {
            Log::line("save: " + path + ": " + reason + "; moved aside to " + target);
        } else {
            Log::line("save: " + path + ": " + reason + "; could not move it aside: " + errnoText());
        }
        return;
    }
    Log::line("save: " + path + ": " + reason + "; too many damaged copies to move it aside");
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The second half of a save: the temporary file reaches the disk, then takes the slot's
// place in one rename, so a crash at any moment leaves the old slot or the new one. The
// folder is not synced: until it is, a power cut may keep the old slot, never a broken one.
// Answers what failed, or nothing.
std::string finishSave(int fd, const std::string& tmp, const std::string& path, bool sync) {
    std::string failure;
    if (sync && ::fsync(fd) != 0) failure = "fsync failed: " + errnoText();
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + errnoText();
    if (failure.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) failure = "rename failed: " + errnoText();
    if (!failure.empty()) ::unlink(tmp.c_str());  // our own temporary; the old slot is untouched
    return failure;
}

// The bytes in the slot's temporary file, left open for finishSave; -1 when that failed,
// with what failed, and no temporary left.
int writeTemporary(const std::string& tmp, const std::string& data, std::string& failure) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = "cannot create " + tmp + ": " + errnoText();
        return -1;
    }
    if (!writeAll(fd, data)) {
        failure = "write failed: " + errnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return -1;
    }
    return fd;
}

std::string failureLine(const std::string& path, const std::string& failure) {
    return "save: " + path + ": " + failure + "; the previous slot is kept";
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

}  // namespace

// Syncs and renames the saves handed to it, in the order they came. A slot has one
// temporary name only, so a kill leaves at most one temporary, which the next save
// replaces: the caller writes it itself while nothing waits for the disk, and hands the
// bytes over to be written here when a save is still on its way.
struct SaveStore::Worker {
    struct Job {
        int fd = -1;       // the temporary, written; or none yet and the bytes to write
        std::string data;
        std::string tmp, path;
        bool sync = true;
    };

    std::mutex m;
    std::condition_variable work, done;
    std::deque<Job> queue;
    std::optional<Job> current;  // taken off the queue, not yet on disk
    bool temporaryTaken = false;  // the caller or a waiting save holds a temporary
    std::vector<std::string> failures;
    bool stop = false;
    std::thread thread{[this] { run(); }};

    ~Worker() {
        {
            std::lock_guard<std::mutex> lk(m);
            stop = true;
        }
        work.notify_all();
        thread.join();  // after the queue has run dry
    }

    static std::string finish(Job& j) {
        std::string failure;
        if (j.fd < 0 && (j.fd = writeTemporary(j.tmp, j.data, failure)) < 0) return failure;
        return finishSave(j.fd, j.tmp, j.path, j.sync);
    }

    void run() {
        std::unique_lock<std::mutex> lk(m);
        for (;;) {
            work.wait(lk, [&] { return stop || !queue.empty(); });
            if (queue.empty()) return;
            current = std::move(queue.front());
            queue.pop_front();
            Job& j = *current;
            lk.unlock();
            std::string failure = finish(j);
            lk.lock();
            if (!failure.empty()) failures.push_back(failureLine(j.path, failure));
            current.reset();
            if (queue.empty()) temporaryTaken = false;
            done.notify_all();
        }
    }

    // True when nothing waits for the disk: the caller may write the temporary itself.
    bool takeTemporary() {
        std::lock_guard<std::mutex> lk(m);
        if (temporaryTaken) return false;
        temporaryTaken = true;
        return true;
    }

    void release() {
        std::lock_guard<std::mutex> lk(m);
        if (queue.empty() && !current) temporaryTaken = false;
    }

    void push(Job j) {
        {
            std::lock_guard<std::mutex> lk(m);
            temporaryTaken = true;
            queue.push_back(std::move(j));
        }
        work.notify_one();
    }

    void waitIdle() {
        std::unique_lock<std::mutex> lk(m);
        done.wait(lk, [&] { return queue.empty() && !current; });
    }

    bool pendingFor(const std::string& path) {
        std::lock_guard<std::mutex> lk(m);
        for (const auto& j : queue)
            if (j.path == path) return true;
        return current && current->path == path;
    }

    std::vector<std::string> takeFailures() {
        std::lock_guard<std::mutex> lk(m);
        return std::exchange(failures, {});
    }
};

SaveStore::SaveStore(std::string dir) : dir_(std::move(dir)) {}

SaveStore::~SaveStore() { stopWorker(); }

// Every save handed over reaches the disk before the worker goes.
void SaveStore::stopWorker() {
    if (!worker_) return;
    worker_->waitIdle();
    poll();
    worker_.reset();
}

void SaveStore::setDir(std::string dir) { dir_ = std::move(dir); }

void SaveStore::setSyncInBackground(bool on) {
    if (on && !worker_) worker_ = std::make_unique<Worker>();
    if (!on) stopWorker();
}

void SaveStore::flush() const {
    if (worker_) worker_->waitIdle();
}

void SaveStore::poll() {
    if (!worker_) return;
    for (const auto& line : worker_->takeFailures()) Log::line(line);
}

bool SaveStore::unchanged(const std::string& path, const std::string& data) const {
    if (worker_ && worker_->pendingFor(path)) return false;  // the disk does not show it yet
    auto current = readWhole(path);
    return current && *current == data;
}

std::string SaveStore::pathFor(const std::string& slot) const {
    // Only [A-Za-z0-9_-] are kept; every other byte (".", "/", spaces, "%") becomes %XX,
    // so no slot name can leave the folder or collide with another.
    std::string name;
    for (unsigned char c : slot) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            name += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            name += buf;
        }
    }
    std::string dir = dir_.empty() ? "." : dir_;
    if (dir.back() != '/') dir += '/';
    return dir + name + ".save";
}

bool SaveStore::exists(const std::string& slot) const {
    flush();
    struct stat st {};
    return ::stat(pathFor(slot).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SaveStore::write(const std::string& slot, const std::map<std::string, Value>& attrs) {
    const std::string path = pathFor(slot);
    std::string body;
    for (const auto& [name, v] : attrs) {
        std::string enc;
        ValueKind bad = ValueKind::None;
        if (!encodeValue(v, enc, bad, 0)) {
            // A reference means nothing in another run; leave the attribute out of the slot.
            Log::line("save: " + path + ": attribute \"" + name + "\" holds " + kindWord(bad) +
                      ", which cannot be saved; left out");
            continue;
        }
        body += 'K' + std::to_string(name.size()) + ':' + name;
        body += enc;
    }
    const std::string data = header(body.size(), crcOf(body)) + body;
    if (unchanged(path, data)) return true;  // the slot already holds exactly this

    std::error_code ec;
    std::filesystem::create_directories(dir_.empty() ? "." : dir_, ec);
    if (ec) {
        Log::line("save: " + path + ": cannot create the save folder: " + ec.message());
        return false;
    }

    const std::string tmp = path + ".tmp";
    if (worker_ && !worker_->takeTemporary()) {
        worker_->push({-1, data, tmp, path, durable_});  // written after the saves before it
        return true;
    }
    std::string failure;
    const int fd = writeTemporary(tmp, data, failure);
    if (fd >= 0 && worker_) {
        worker_->push({fd, {}, tmp, path, durable_});
        return true;
    }
    if (fd >= 0) failure = finishSave(fd, tmp, path, durable_);
    if (worker_) worker_->release();
    if (!failure.empty()) {
        Log::line(failureLine(path, failure));
        return false;
    }
    return true;
}

std::optional<std::map<std::string, Value>> SaveStore::read(const std::string& slot) {
    flush();
    poll();
    const std::string path = pathFor(slot);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT) Log::line("save: " + path + ": cannot open: " + errnoText());
        return std::nullopt;  // no slot yet
    }
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) {
        // An I/O error says nothing about the contents: report it, leave the file alone.
        Log::line("save: " + path + ": cannot read: " + std::strerror(err));
        return std::nullopt;
    }
    std::string reason;
    auto body = checkFile(data, reason);
    if (!body) {
        moveAside(path, reason);
        return std::nullopt;
    }
    BodyReader reader(*body);
    auto attrs = reader.readAll(reason);
    if (!attrs) {
        moveAside(path, reason);
        return std::nullopt;
    }
    return attrs;
}

}  // namespace mw
