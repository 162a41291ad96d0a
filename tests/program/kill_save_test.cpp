// The program saving in a loop, killed with SIGKILL at random moments: afterwards the slot
// holds the last save the program reported or the one it was writing, never a damaged slot
// or none, and at most one temporary file is left, which the next save replaces.
//
// 200 kills over four shards (each a test of its own, so they run side by side); MW_KILLS
// sets another count (the long run: MW_KILLS=1000).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "engine/SaveStore.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace mw;

namespace {

constexpr int kShards = 4;
constexpr int kTouches = 200;     // saves a killed run offers after the one its scene makes on loading
constexpr int kWholeTouches = 20;  // the same for a run that plays to its end
constexpr const char* kSlot = "mySave";
constexpr const char* kStep = "KillStep";

int kills(int shard) {
    const char* env = std::getenv("MW_KILLS");
    int total = env ? std::atoi(env) : 200;
    return (total + kShards - 1 - shard) / kShards;
}

// The scene saves as it loads and at each touch; save j of a run carries first + j - 1.
std::string script(long long first, int touches) {
    std::string s = "set \"" + std::string(kStep) + "\" = " + std::to_string(first) + "\nscene 26\n";
    for (int i = 1; i <= touches; ++i)
        s += "set \"" + std::string(kStep) + "\" = " + std::to_string(first + i) + "\ntouch 470 5\n";
    return s;
}

// The game playing a script with --trace, its output read as it comes.
class GameRun {
public:
    GameRun(const fs::path& script, const fs::path& saves) {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "marrowdeep";
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string data = std::string(MW_SOURCE_DIR) + "/assets";
        std::vector<std::string> args = {program.string(), "--script", script.string(), "--data", data,
                                         "--save-dir", saves.string(), "--trace"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int err = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (err != 0) throw std::runtime_error("cannot start " + program.string());
    }
    ~GameRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // Reads until `n` saves have been reported or the output ends.
    void awaitSaves(int n) {
        while (saves_ < n && readSome()) {}
    }
    // Reads to the end of the output and waits for the program: its wait status.
    int finish() {
        while (readSome()) {}
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void kill() { ::kill(pid_, SIGKILL); }
    int saves() const { return saves_; }
    int failedSaves() const { return failed_; }

private:
    bool readSome() {
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1)) {
            const std::string line = pending_.substr(0, nl);
            if (line.find("] save \"" + std::string(kSlot) + "\"") == std::string::npos) continue;
            if (line.find("failed") != std::string::npos) ++failed_;
            else ++saves_;
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    int saves_ = 0, failed_ = 0;
};

class ProgramKill : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mw-kill-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir_);
        fs::create_directories(saves());
        Log::setEcho(false);
    }
    void TearDown() override {
        Log::setEcho(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path saves() const { return dir_ / "saves"; }

    fs::path writeScript(long long first, int touches = kTouches) {
        fs::path p = dir_ / "save-loop.scn";
        std::ofstream(p, std::ios::trunc) << script(first, touches);
        return p;
    }

    // Plays a run to its end: every save reported, the slot on the last, nothing left aside.
    void playWhole() {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        GameRun run(writeScript(1, kWholeTouches), saves());
        run.awaitSaves(1);
        const auto t1 = Clock::now();
        run.awaitSaves(kWholeTouches + 1);
        const auto t2 = Clock::now();
        int status = run.finish();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save loop does not play";
        ASSERT_EQ(run.saves(), kWholeTouches + 1) << "the scene no longer saves at every touch";
        bool leftover = false;
        ASSERT_EQ(slotStep(leftover), kWholeTouches + 1);
        EXPECT_FALSE(leftover) << "a temporary file outlived a whole run";
        startupUs_ = std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count();
        saveUs_ = std::chrono::duration_cast<std::chrono::microseconds>(t2 - t1).count() / kWholeTouches;
    }

    // The step the slot holds; nothing when there is no slot. Fails the test on a damaged one
    // or on any file but the slot and its one temporary.
    std::optional<long long> slotStep(bool& leftover) {
        leftover = false;
        for (const auto& e : fs::directory_iterator(saves())) {
            std::string name = e.path().filename().string();
            if (name == std::string(kSlot) + ".save.tmp") leftover = true;
            else EXPECT_EQ(name, std::string(kSlot) + ".save") << "a file the store should not leave";
        }
        SaveStore store(saves().string());
        const bool present = store.exists(kSlot);
        auto slot = store.read(kSlot);
        EXPECT_EQ(present, slot.has_value()) << "the slot no longer reads";
        if (!slot) return std::nullopt;
        auto it = slot->find(kStep);
        EXPECT_NE(it, slot->end()) << "the slot lacks " << kStep;
        return it == slot->end() ? std::nullopt : std::optional<long long>(it->second.integer());
    }

    fs::path dir_;
    long long startupUs_ = 0;  // from the start to the first save, in a whole run
    long long saveUs_ = 0;     // from one save to the next
};

TEST_P(ProgramKill, SlotIsTheLastSaveOrTheNextAfterSigkill) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    playWhole();
    if (HasFatalFailure()) return;

    bool leftover = false;
    std::optional<long long> last = kWholeTouches + 1;
    int done = 0, leftovers = 0, newer = 0, early = 0, outran = 0;
    for (long long runs = 2; done < kills(GetParam()); ++runs) {
        const long long first = 1000000LL * runs;
        GameRun run(writeScript(first), saves());
        // Most kills land among the saves; one in eight while the program starts.
        const bool starting = rng() % 8 == 0;
        if (starting) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % (startupUs_ + 1)));
        } else {
            run.awaitSaves(1 + static_cast<int>(rng() % 4));
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % (2 * saveUs_ + 1)));
        }
        run.kill();
        const int status = run.finish();
        const int n = run.saves();
        // a loaded machine may keep this process waiting until the run is over: checked, not counted
        const bool whole = WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == kTouches + 1;
        ASSERT_TRUE(whole || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "run " << runs << ": ended by itself, status " << status << " after " << n << " saves";
        ASSERT_LT(outran += whole, 10) << "the runs end before they are killed";
        EXPECT_EQ(run.failedSaves(), 0) << "run " << runs;
        // the last reported save, or the next one when it was renamed into place unreported
        const std::set<std::optional<long long>> allowed = {n == 0 ? last : first + n - 1, first + n};
        const auto step = slotStep(leftover);
        ASSERT_TRUE(allowed.count(step)) << "run " << runs << ", killed after " << n
                                         << " reported saves: the slot holds "
                                         << (step ? std::to_string(*step) : std::string("nothing"));
        last = step;
        if (whole) continue;
        ++done;
        early += starting;
        leftovers += leftover;
        newer += step == first + n;
    }

    // The next run's saves replace whatever temporary file the last kill left.
    playWhole();
    std::printf("shard %d: %d kills (%d while starting), %d left a temporary file, %d found the save being "
                "written in place; %d runs ended before their kill\n",
                GetParam(), done, early, leftovers, newer, outran);
}

INSTANTIATE_TEST_SUITE_P(Shards, ProgramKill, ::testing::Range(0, kShards));

}  // namespace
