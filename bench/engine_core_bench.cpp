// Headless engine figures against the 15.4 ms frame budget of 65 fps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SaveStore.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;

class BusySheet : public SceneScript {
public:
    BusySheet(Engine* e, ActorPtr) : SceneScript(e) {}
    void init() override {
        for (int i = 0; i < 200; ++i) {
            auto a = getActor(i);
            addWhenUpdatedListener(a, [a](double) { a->setX(a->getX() + (a->getX() > 460 ? -440 : 1)); });
            addMouseOverActorListener(a, [](int) {});
        }
        for (int r = 0; r < 20; ++r) addActorEntersRegionListener(getRegion(r), [](ActorPtr) {});
    }
};

GameData busyData() {
    GameData d;
    auto t = std::make_shared<ActorType>();
    t->id = 1;
    t->name = "Walker";
    t->width = t->height = 16;
    d.actorTypes[1] = t;
    SceneDef s;
    s.id = 1;
    s.name = "Busy";
    s.events = "scripts.BenchBusySheet";
    for (int i = 0; i < 200; ++i) {
        ActorPlacement p;
        p.number = i;
        p.type = 1;
        p.x = (i * 37) % 460;
        p.y = (i * 11) % 300;
        s.actors.push_back(p);
    }
    for (int r = 0; r < 20; ++r) s.regions.push_back({r, r * 24.0, 150, 20, 20, ""});
    d.scenes[1] = s;
    return d;
}

// One frame of steps (about 1.5 steps) in a scene of 200 actors with update listeners and 20 regions.
void BM_BusySceneFrame(benchmark::State& state) {
    Log::setEcho(false);
    registerScript<BusySheet>("scripts.BenchBusySheet");
    Engine e(busyData(), nullptr);
    e.startUp(nullptr);
    e.startAt(1);
    e.input().pointerMove(100, 100);
    for (auto _ : state) e.frame(kFrameMs);
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

// Loading the fixture game data from XML (every file, checked).
void BM_LoadGameData(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) benchmark::DoNotOptimize(loadGameData(MW_FIXTURE_DIR));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

// A save of 40 attributes, written atomically (synced to disk), as the frame that asks for it
// waits for it: a slot that changes with every save, one that is saved again unchanged, and
// one whose sync is left to the background. Saves come a little over a frame apart, as taps
// do at their quickest; only the save itself is timed. "slowest" is the longest of them.
void saveBench(benchmark::State& state, bool changing, bool background) {
    Log::setEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "mw-bench-saves";
    std::filesystem::remove_all(dir);
    double slowest = 0;
    {
        SaveStore store(dir.string());
        store.setSyncInBackground(background);
        std::map<std::string, Value> attrs;
        for (int i = 0; i < 40; ++i)
            attrs["attribute " + std::to_string(i)] = i % 3 == 0 ? Value(i) : i % 3 == 1 ? Value(i * 0.5) : Value("text");
        long long n = 0;
        for (auto _ : state) {
            if (changing) attrs["Saved"] = Value(++n);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store.write("mySave", attrs));
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            state.SetIterationTime(s);
            slowest = std::max(slowest, s * 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    state.counters["slowest ms"] = slowest;
    std::filesystem::remove_all(dir);
}
void BM_Save40(benchmark::State& state) { saveBench(state, true, false); }
void BM_Save40Unchanged(benchmark::State& state) { saveBench(state, false, false); }
void BM_Save40SyncedInTheBackground(benchmark::State& state) { saveBench(state, true, true); }
BENCHMARK(BM_Save40)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_Save40Unchanged)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_Save40SyncedInTheBackground)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

}  // namespace
}  // namespace mw

// The one main of the benchmarks: prints each figure as a share of the 15.4 ms frame; a
// figure per actor against the smallest crowd of its family in the same run; a whole run of
// many frames as its mean frame against the frame.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        // colours only on a terminal, so a figure piped to a file reads clean
        Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
        std::map<std::string, std::pair<std::string, double>> firstPerActor;  // family -> (size, seconds)

        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            constexpr double kFrame = 1000.0 / 65.0;
            for (const auto& r : runs) {
                // a spread (stddev, cv) of repetitions is no time to put against the frame
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean" && r.aggregate_name != "median")
                    continue;
                const std::string name = r.benchmark_name();
                double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
                if (auto it = r.counters.find("per actor"); it != r.counters.end()) {
                    const double s = it->second.value;
                    auto& first = firstPerActor.try_emplace(r.run_name.function_name, r.run_name.args, s).first->second;
                    std::printf("  %-40s %8.3f us per actor = %5.2fx of the %s-actor figure\n", name.c_str(), s * 1e6,
                                s / first.second, first.first.c_str());
                } else if (auto f = r.counters.find("frames"); f != r.counters.end() && f->second.value > 0) {
                    const double perFrame = ms / f->second.value;
                    std::printf("  %-40s %8.1f ms for %.0f frames: %.4f ms a frame = %6.3f%% of the %.1f ms frame\n",
                                name.c_str(), ms, f->second.value, perFrame, 100.0 * perFrame / kFrame, kFrame);
                } else {
                    std::printf("  %-40s %9.4f ms = %7.3f%% of the %.1f ms frame\n", name.c_str(), ms,
                                100.0 * ms / kFrame, kFrame);
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
