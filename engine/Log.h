// The game's log: every line goes to the sink (stderr by default) and is kept for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mw {

class Log {
public:
    static void line(const std::string& text);  // a log line
    // Trace lines (--trace): scene switches, sounds, channels, saves, with the engine time.
    static void trace(const std::string& text);
    static void setTraceEnabled(bool on);
    static bool traceEnabled();
    static void setTimeSource(std::function<double()> nowMs);
    static void setEcho(bool on);  // print log lines to stderr
    static const std::vector<std::string>& lines();
    static bool contains(const std::string& text);
    static void clear();
};

// Control bytes written out (\n, \r, \t, \xNN), so that text from a file or a slot keeps a
// log line to one line.
std::string escapeControls(const std::string& s);

}  // namespace mw
