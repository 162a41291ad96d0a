/*
 * Sorts a caught exception by type and sends its text to the log, then to the watch if one is set.
 */
#include "engine/ScriptBoundary.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Script.h"

namespace mw {

void ScriptBoundary::faultInFlight() const {
    try {
        // Works only while an exception is being handled; otherwise it calls std::terminate.
        throw;
    } catch (const ScriptError& e) {
        fault(e.what());
    } catch (const std::exception& e) {
        fault(std::string("Script error: ") + e.what());
    } catch (...) {
        fault("Script error: unknown exception");
    }
}

void ScriptBoundary::fault(const std::string& text) const {
    Log::line(text);
    if (watch_) watch_(text);
}

}  // namespace mw
