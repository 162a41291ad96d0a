/*
 * Keeps one log for the whole process, with two separate outlets. Lines are stored for searching
 * and echoed to stderr unless that is turned off; trace messages go to stdout when enabled and are
 * not stored, so contains cannot find them.
 */
#include "engine/Log.h"

#include <cstdio>

namespace mw {
namespace {
struct State {
    std::vector<std::string> lines;
    bool trace = false;
    bool echo = true;
    std::function<double()> now;
};
// Built at the first call, so logging works even from another file's static initialisation.
State& st() {
    static State s;
    return s;
}
constexpr size_t kKeep = 20000;  // lines kept in memory for `expect log`
}  // namespace

void Log::line(const std::string& text) {
    auto& s = st();
    // At 20000 lines the oldest 10000 go in one move, leaving 10001 with the new one; dropping one
    // at a time would shift the whole vector for each line.
    if (s.lines.size() >= kKeep) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeep / 2);
    s.lines.push_back(text);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
}

void Log::trace(const std::string& text) {
    auto& s = st();
    if (!s.trace) return;
    double t = s.now ? s.now() : 0;
    std::printf("[%8.0f ms] %s\n", t, text.c_str());
    std::fflush(stdout);
}

void Log::setTraceEnabled(bool on) { st().trace = on; }
bool Log::traceEnabled() { return st().trace; }
void Log::setTimeSource(std::function<double()> nowMs) { st().now = std::move(nowMs); }
void Log::setEcho(bool on) { st().echo = on; }
const std::vector<std::string>& Log::lines() { return st().lines; }
bool Log::contains(const std::string& text) {
    for (const auto& l : st().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
// Only the lines go; the trace and echo switches and the time source stay.
void Log::clear() { st().lines.clear(); }

std::string escapeControls(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    // High half of the byte first, then the low: 0x1b becomes \x1b.
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace mw
