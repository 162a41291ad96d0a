// The line between the engine and the game's code: a listener, a block or an init that
// fails is logged (and told to a test driver's watch, where one watches) and the engine goes
// on with the next one. The game never stops on a script fault.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mw {

class ScriptBoundary {
public:
    using FaultWatch = std::function<void(const std::string& text)>;

    // Runs one body; whatever it throws ends here, logged. A template, so that a listener's
    // call is not wrapped in a std::function each time.
    template <class F>
    void run(F&& body) const {
        try {
            body();
        } catch (...) {
            faultInFlight();
        }
    }
    // Logs a fault caught at the boundary.
    void fault(const std::string& text) const;
    // Runs each listener of `list` with `args`, each on its own at the boundary.
    template <class L, class... A>
    void callAll(const std::vector<L>& list, A&&... args) const {
        // index loop: bodies may add listeners or drop the list (recycling) while it runs
        for (size_t i = 0; i < list.size(); ++i) {
            auto fn = list[i].fn;
            run([&] { fn(args...); });
        }
    }
    // Each fault as it is logged; empty: none told.
    void setWatch(FaultWatch w) { watch_ = std::move(w); }

private:
    // Logs the exception being handled, by its kind.
    void faultInFlight() const;

    FaultWatch watch_;
};

}  // namespace mw
