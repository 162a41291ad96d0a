/*
 * Checks the save store on a real folder: values come back exactly, damaged files are set aside,
 * failed writes leave the old slot, and a killed process leaves a whole one. The fixture gives
 * each test its own folder and a cleared log, and many tests read that log as part of the result.
 * saveFile writes a valid header around an arbitrary body, so that the parser behind the checksum
 * can be reached. With syncing in the background a write may return before the disk is done, so
 * tests that look at the file itself call flush or let the store go out of scope first.
 */
#include "engine/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <sstream>

#include "engine/GameData.h"
#include "engine/Log.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using namespace mw;

namespace {

using mw::testfiles::readBytes;
using mw::testfiles::writeBytes;

// Makes a NaN comparable with itself and tells -0.0 from 0.0, neither of which == on doubles does.
std::uint64_t bitsOf(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Same kind and exactly the same contents (doubles bit for bit).
::testing::AssertionResult sameValue(const Value& a, const Value& b) {
    // Comparing kinds first means a whole double such as 2.0 that comes back as the integer 2 is a
    // failure, though the numbers are equal.
    if (a.kind() != b.kind())
        return ::testing::AssertionFailure() << "kind " << int(a.kind()) << " vs " << int(b.kind());
    switch (a.kind()) {
        case ValueKind::Bool:
        case ValueKind::Int:
            if (a.integer() != b.integer()) return ::testing::AssertionFailure() << a.integer() << " vs " << b.integer();
            break;
        case ValueKind::Number:
            if (bitsOf(a.numeric()) != bitsOf(b.numeric()))
                return ::testing::AssertionFailure() << "bits of " << a.numeric() << " vs " << b.numeric();
            break;
        case ValueKind::Text:
            if (*a.optText() != *b.optText()) return ::testing::AssertionFailure() << "text differs";
            break;
        case ValueKind::List: {
            const auto &la = *a.list(), &lb = *b.list();
            if (la.size() != lb.size()) return ::testing::AssertionFailure() << "list sizes differ";
            for (size_t i = 0; i < la.size(); ++i) {
                auto r = sameValue(la[i], lb[i]);
                // Each level adds its own index on the way out, so a nested difference lists the
                // innermost position first.
                if (!r) return r << " at list item " << i;
            }
            break;
        }
        // None and null carry no contents, so equal kinds are enough.
        default: break;
    }
    return ::testing::AssertionSuccess();
}

// Puts body length and CRC-32 in front, as the store does. "K5:SavedI1;K6:playerA36;" has 24
// bytes, so its header starts with "MWSAVE 1 24 ". A body the store would not write itself thereby
// passes the length and checksum tests and is judged by its contents.
std::string saveFile(const std::string& body) {
    unsigned long crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                              static_cast<uInt>(body.size()));
    char head[80];
    std::snprintf(head, sizeof head, "MWSAVE 1 %zu %08lx\n", body.size(), crc);
    return head + body;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep parallel runs apart. Names of parameterised tests
        // contain slashes, which would otherwise become subfolders.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = (fs::temp_directory_path() / ("mw-save-" + std::to_string(::getpid()) + "-" + name)).string();
        // Clears leftovers but does not create the folder, since making it is the store's work and
        // one test checks that reading alone leaves it absent.
        fs::remove_all(dir);
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        // The error_code overloads keep a folder that was never made from throwing here.
        // Permissions come back first, because a test may have left the folder without write
        // access and its files could not be removed.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        Log::setEcho(true);
    }
    std::string dir;
};

}  // namespace

TEST_F(SaveStoreTest, EveryKindTheGameWritesRoundTripsExactly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The strings with an explicit length hold NUL bytes or odd characters that a C string would
    // cut short. "K3:abcS2:xyI5;" looks like the file format itself, so a reader that searched for
    // marks instead of counting lengths would split it wrongly. The integer limits and the
    // smallest and largest doubles would lose digits in a careless conversion.
    std::map<std::string, Value> attrs = {
        {"none", Value::none()},
        {"null", Value::null()},
        {"true", Value(true)},
        {"false", Value(false)},
        {"int zero", Value(0)},
        {"int negative", Value(-42)},
        {"int max", Value(std::numeric_limits<long long>::max())},
        {"int min", Value(std::numeric_limits<long long>::min())},
        {"double whole", Value(2.0)},  // stays a double
        {"double tenth", Value(0.1)},
        {"double negative zero", Value(-0.0)},
        {"double huge", Value(1.7976931348623157e308)},
        {"double tiny", Value(4.9406564584124654e-324)},
        {"double nan", Value(nan)},
        {"story step", Value(26.0)},
        {"text empty", Value("")},
        {"text newline", Value("line one\nline two\r\n")},
        {"text quotes", Value("say \"hi\" 'there'")},
        {"text separators", Value("a/b,c|d;e:f")},
        {"text like the format", Value("K3:abcS2:xyI5;")},
        {"text bytes", Value(std::string("\0\x01\xff\x80 end", 9))},
        {"where am i", Value("Scene 1 no aerial")},
        {"list empty", Value::newList()},
        {"list inventory", Value::newList({Value("Key/1"), Value("Map/2")})},
        {"list mixed", Value::newList({Value(1), Value(1.5), Value(true), Value::null(), Value("x\ny")})},
        {"list nested", Value::newList({Value::newList({Value(3)}), Value::newList()})},
        {std::string("odd\nname/../\"x\"", 15), Value(7)},
    };
    SaveStore store(dir);
    ASSERT_TRUE(store.write("mySave", attrs));
    auto back = store.read("mySave");
    ASSERT_TRUE(back.has_value());
    // Equal sizes plus finding each written name mean that nothing was added either.
    ASSERT_EQ(back->size(), attrs.size());
    for (const auto& [name, v] : attrs) {
        ASSERT_TRUE(back->count(name)) << name;
        EXPECT_TRUE(sameValue(back->at(name), v)) << name;
    }
    EXPECT_TRUE(Log::lines().empty());
}

// The second write does not mention "b", so merging with the old contents would leave two
// attributes.
TEST_F(SaveStoreTest, WriteReplacesTheWholeSlot) {
    SaveStore store(dir);
    ASSERT_TRUE(store.write("mySave", {{"a", Value(1)}, {"b", Value(2)}}));
    ASSERT_TRUE(store.write("mySave", {{"a", Value(3)}}));
    auto back = store.read("mySave");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 1u);
    EXPECT_EQ(back->at("a").integer(), 3);
    // no temporary left behind
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "mySave.save");
}

TEST_F(SaveStoreTest, CreatesAMissingFolder) {
    SaveStore store(dir + "/deeper/still");
    EXPECT_TRUE(store.write("mySave", {{"Saved", Value(1)}}));
    EXPECT_TRUE(store.exists("mySave"));
    EXPECT_TRUE(fs::is_regular_file(dir + "/deeper/still/mySave.save"));
}

TEST_F(SaveStoreTest, SlotNamesStayInsideTheFolder) {
    SaveStore store(dir);
    EXPECT_EQ(store.pathFor("mySave"), dir + "/mySave.save");
    // Mixes names that climb out of the folder with names that could fall together after escaping:
    // if "%" were not escaped itself, "%41" could end up sharing a file with "A". The name with a
    // NUL would be cut to "nul" if handled as a C string.
    const std::vector<std::string> slots = {"mySave", "../evil", "..", "a/b", "/etc/passwd", "", "with space",
                                            "%41", "A", "a.b", std::string("nul\0x", 5), "x\ny"};
    std::set<std::string> paths;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string p = store.pathFor(slots[i]);
        EXPECT_EQ(fs::path(p).parent_path(), fs::path(dir)) << p;
        EXPECT_EQ(fs::path(p).filename().string().find(".."), std::string::npos) << p;
        // insert reports false for a path that is already there, which is how two slots with one
        // file are noticed.
        EXPECT_TRUE(paths.insert(p).second) << "two slots share " << p;
        ASSERT_TRUE(store.write(slots[i], {{"i", Value(static_cast<int>(i))}})) << p;
    }
    // Reads start after the last write, so a slot overwritten by a later one would return the
    // wrong index.
    for (size_t i = 0; i < slots.size(); ++i) {
        auto back = store.read(slots[i]);
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(back->at("i").integer(), static_cast<long long>(i));
    }
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "evil.save"));
}

// Asking for a slot that is not there is an ordinary case: no log line, and no folder created by
// the way.
TEST_F(SaveStoreTest, MissingSlotIsAbsentAndQuiet) {
    SaveStore store(dir);
    EXPECT_FALSE(store.exists("mySave"));
    EXPECT_FALSE(store.read("mySave").has_value());
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveStoreTest, ReferencesAreLeftOutOfTheSlot) {
    auto type = std::make_shared<ActorType>();
    auto sound = std::make_shared<SoundRef>();
    SaveStore store(dir);
    // A reference inside a list drops the whole list rather than the one item, so "kept" is the
    // single attribute that comes back.
    ASSERT_TRUE(store.write("mySave", {{"type", Value(ActorTypePtr(type))},
                                       {"sound", Value(SoundPtr(sound))},
                                       {"list with type", Value::newList({Value(1), Value(ActorTypePtr(type))})},
                                       {"kept", Value(5)}}));
    auto back = store.read("mySave");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 1u);
    EXPECT_EQ(back->at("kept").integer(), 5);
    EXPECT_TRUE(Log::contains("attribute \"type\" holds an actor type"));
    EXPECT_TRUE(Log::contains("attribute \"sound\" holds a sound"));
}

// damage receives the bytes of a good file and returns those to put in its place; reason is a
// piece of the log line expected for them.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
    const char* reason;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SaveDamageTest : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged slot counts as absent for the game, but its bytes are kept under a numbered name for
// later inspection. Exactly one log line is expected, naming both the file and the reason.
TEST_P(SaveDamageTest, IsLoggedMovedAsideAndAbsent) {
    const auto& c = GetParam();
    SaveStore store(dir);
    ASSERT_TRUE(store.write("mySave", {{"Saved", Value(1)}, {"where am i", Value("Scene 4")}}));
    const std::string path = store.pathFor("mySave");
    const std::string bad = c.damage(readBytes(path));
    writeBytes(path, bad);
    Log::clear();

    EXPECT_FALSE(store.read("mySave").has_value());
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(readBytes(path + ".damaged-1"), bad);  // kept as it was
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find(path), std::string::npos) << Log::lines()[0];
    EXPECT_NE(Log::lines()[0].find(c.reason), std::string::npos) << Log::lines()[0];

    // A second damaged slot goes beside the first, never over it.
    writeBytes(path, bad);
    EXPECT_FALSE(store.read("mySave").has_value());
    EXPECT_TRUE(fs::exists(path + ".damaged-2"));
    EXPECT_EQ(readBytes(path + ".damaged-1"), bad);
    // And the slot can be written again.
    EXPECT_TRUE(store.write("mySave", {{"Saved", Value(2)}}));
    EXPECT_EQ(store.read("mySave")->at("Saved").integer(), 2);
}

// The cases reach different checks in turn. Cutting three bytes breaks the length in the header,
// whereas a flipped bit keeps the length and is left to the checksum. The version case swaps the
// first 9 characters, "MWSAVE 1 ". The last two have a correct header, so the body itself is
// refused: "S99:" promises 99 bytes and 5 follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDamageTest,
    ::testing::Values(
        DamageCase{"TruncatedBody", [](const std::string& s) { return s.substr(0, s.size() - 3); }, "truncated"},
        DamageCase{"TruncatedHeader", [](const std::string& s) { return s.substr(0, 10); }, "truncated"},
        DamageCase{"Empty", [](const std::string&) { return std::string(); }, "truncated"},
        DamageCase{"BodyByteFlipped",
                   [](const std::string& s) {
                       std::string t = s;
                       // Changes one bit of the second to last byte, which lies in the body, so
                       // the file keeps its size.
                       t[t.size() - 2] ^= 0x01;
                       return t;
                   },
                   "checksum mismatch"},
        DamageCase{"UnknownVersion",
                   [](const std::string& s) { return "MWSAVE 2 " + s.substr(9); }, "unknown version 2"},
        DamageCase{"TrailingBytes", [](const std::string& s) { return s + "x"; }, "after the end"},
        DamageCase{"NotASave", [](const std::string&) { return std::string("<?xml version=\"1.0\"?>"); },
                   "not a save file"},
        DamageCase{"ActorReference",
                   [](const std::string&) { return saveFile("K5:SavedI1;K6:playerA36;"); },
                   "kind 'A' that the game never writes"},
        DamageCase{"BadLengthInsideBody",
                   [](const std::string&) { return saveFile("K5:SavedS99:short"); }, "bad value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, AnySingleFlippedByteIsCaught) {
    SaveStore store(dir);
    ASSERT_TRUE(store.write("mySave", {{"Saved", Value(1)}, {"Greeting", Value("hi")}, {"x", Value(0.5)}}));
    const std::string path = store.pathFor("mySave");
    const std::string good = readBytes(path);
    // 0x01 makes the smallest change, 0x80 leaves the ASCII range, and 0x20 switches the case of a
    // letter. The last matters in the header, where a hex digit "a" turned into "A" would still
    // read as the same checksum.
    for (unsigned char mask : {0x01, 0x20, 0x80}) {
        for (size_t i = 0; i < good.size(); ++i) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ mask);
            // Each failed read has moved the file aside, so the path is written afresh for the
            // next byte.
            writeBytes(path, bad);
            EXPECT_FALSE(store.read("mySave").has_value()) << "byte " << i << " mask " << int(mask);
            EXPECT_FALSE(fs::exists(path)) << "byte " << i;
        }
    }
}

struct WriteFailure {
    const char* name;
    // Prepares the failure; returns false when it cannot be staged here.
    std::function<bool(const std::string& dir, const std::string& slotPath)> stage;
    // Has to cope with a failure that was staged just halfway, since it also runs when stage
    // returns false.
    std::function<void(const std::string& dir)> undo;
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

// Each failure with the disk's wait on the caller's thread and off it: either way it is
// answered at once, since it happens before the wait.
class SaveWriteFailureTest : public SaveStoreTest,
                             public ::testing::WithParamInterface<std::tuple<WriteFailure, bool>> {};

TEST_P(SaveWriteFailureTest, FailsLoggedAndKeepsTheOldSlot) {
    const auto& [c, background] = GetParam();
    SaveStore store(dir);
    store.setSyncInBackground(background);
    ASSERT_TRUE(store.write("mySave", {{"Saved", Value(1)}}));
    // The first save must be fully in place before the failure is staged, or it could be hit as
    // well and before would not hold the old slot.
    store.flush();
    const std::string path = store.pathFor("mySave");
    const std::string before = readBytes(path);
    if (!c.stage(dir, path)) {
        c.undo(dir);
        GTEST_SKIP() << "cannot stage this failure here";
    }
    Log::clear();
    // The 4096 bytes of "Big" push the file past the 1000 byte limit that the full-disk case sets.
    bool ok = store.write("mySave", {{"Saved", Value(2)}, {"Big", Value(std::string(4096, 'x'))}});
    // Undone before the first assertion, because a failing ASSERT leaves the test at once and the
    // limit or the permissions would stay in force for later tests.
    c.undo(dir);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find(path), std::string::npos) << Log::lines().back();
    EXPECT_EQ(readBytes(path), before);
    auto back = store.read("mySave");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("Saved").integer(), 1);
}

// Combine pairs the three failures with both sync settings, which makes six tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWriteFailureTest,
    ::testing::Combine(::testing::Values(
        WriteFailure{"ReadOnlyFolder",
                     [](const std::string& dir, const std::string&) {
                         // Files can still be listed and read, but no new one can be created, so
                         // the temporary file cannot be opened.
                         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                         // root writes anyway: check whether the folder really refuses
                         std::string probe = dir + "/probe";
                         if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
                             std::fclose(f);
                             std::remove(probe.c_str());
                             return false;
                         }
                         return true;
                     },
                     [](const std::string& dir) { fs::permissions(dir, fs::perms::owner_all); }},
        WriteFailure{"TemporaryBlocked",
                     [](const std::string&, const std::string& slotPath) {
                         // A folder under the temporary's name cannot be opened for writing, even
                         // by root, so this case needs no probe.
                         fs::create_directory(slotPath + ".tmp");
                         return true;
                     },
                     [](const std::string&) {}},
        WriteFailure{"DiskFull",
                     [](const std::string&, const std::string&) {
                         // A write past the size limit raises SIGXFSZ, which ends the process by
                         // default. With the signal ignored the write fails with an error instead,
                         // much as on a full disk.
                         std::signal(SIGXFSZ, SIG_IGN);
                         rlimit lim{};
                         getrlimit(RLIMIT_FSIZE, &lim);
                         // Lowers the soft limit alone. The hard limit stays where it was, which
                         // is what lets undo raise the soft one again without privileges.
                         lim.rlim_cur = 1000;
                         return setrlimit(RLIMIT_FSIZE, &lim) == 0;
                     },
                     [](const std::string&) {
                         rlimit lim{};
                         getrlimit(RLIMIT_FSIZE, &lim);
                         lim.rlim_cur = lim.rlim_max;
                         setrlimit(RLIMIT_FSIZE, &lim);
                         std::signal(SIGXFSZ, SIG_DFL);
                     }}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SyncedInTheBackground" : "");
    });

// The folder's path is taken by a plain file, so it can neither be created nor entered. The write
// must fail with the path in the log, and the read must answer absent.
TEST_F(SaveStoreTest, FolderThatIsAFileFailsTheWrite) {
    writeBytes(dir, "not a folder");
    SaveStore store(dir);
    EXPECT_FALSE(store.write("mySave", {{"Saved", Value(1)}}));
    EXPECT_TRUE(Log::contains(dir));
    EXPECT_FALSE(store.read("mySave").has_value());
    fs::remove(dir);
}

namespace {

// Replacing a file by renaming another over it changes the inode, and writing it in place changes
// the time, so equal values mean the file was left alone.
struct FileId {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileId& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileId idOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {st.st_ino, st.st_mtim};
}

// The fill letter of "Big" follows from saved, for example "b" for both 1 and 27, so a slot that
// mixes two saves can be recognised. At 20000 bytes the write also takes long enough to be
// interrupted.
std::map<std::string, Value> slotWith(long long saved) {
    return {{"Saved", Value(saved)}, {"Big", Value(std::string(20000, static_cast<char>('a' + saved % 26)))}};
}

}  // namespace

TEST_F(SaveStoreTest, ASaveOfWhatTheSlotHoldsLeavesTheFileAlone) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "synced in the background" : "synced at once");
        fs::remove_all(dir);
        SaveStore store(dir);
        store.setSyncInBackground(background);
        const std::string path = store.pathFor("mySave");
        ASSERT_TRUE(store.write("mySave", slotWith(1)));
        // The file's identity is meaningful only after the background work is done; without this
        // the rename could still come between the two looks at it.
        store.flush();
        const FileId first = idOf(path);
        ASSERT_TRUE(store.write("mySave", slotWith(1)));
        store.flush();
        EXPECT_TRUE(idOf(path) == first);  // not written again
        // Changes the file behind the store's back. A store that merely remembered its last save
        // would skip the next write and leave this text in place.
        writeBytes(path, "whatever was put there");
        ASSERT_TRUE(store.write("mySave", slotWith(1)));  // the same save mends it
        auto back = store.read("mySave");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->at("Saved").integer(), 1);
        ASSERT_TRUE(store.write("mySave", slotWith(2)));
        // Read without a flush, so with background syncing it must already see the newest save.
        back = store.read("mySave");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->at("Saved").integer(), 2);
        EXPECT_TRUE(Log::lines().empty());
    }
}

// Thirty saves follow one another without waiting, and the read straight after them has to return
// the last. The ten after that are left to the destructor, and a new store then finds save 40 on
// the disk.
TEST_F(SaveStoreTest, SavesSyncedInTheBackgroundLandInTheirOrder) {
    {
        SaveStore store(dir);
        store.setSyncInBackground(true);
        for (int i = 1; i <= 30; ++i) ASSERT_TRUE(store.write("mySave", slotWith(i)));
        EXPECT_TRUE(store.exists("mySave"));
        auto back = store.read("mySave");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->at("Saved").integer(), 30);
        for (int i = 31; i <= 40; ++i) ASSERT_TRUE(store.write("mySave", slotWith(i)));
    }  // the store waits for its last saves as it goes
    auto back = SaveStore(dir).read("mySave");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("Saved").integer(), 40);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "mySave.save");
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SaveStoreTest, ARenameThatFailsInTheBackgroundIsLoggedAndLeavesNoTemporary) {
    SaveStore store(dir);
    store.setSyncInBackground(true);
    const std::string path = store.pathFor("mySave");
    // A file cannot be renamed over a folder, so the temporary is written without trouble and the
    // failure comes in the last stage.
    fs::create_directories(path);  // nothing can take the slot's place
    EXPECT_TRUE(store.write("mySave", slotWith(1)));  // answered before the disk is reached
    // flush waits for the background work and poll follows it, so by then the failed rename must
    // have reached the log.
    store.flush();
    store.poll();
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find(path + ": rename failed"), std::string::npos) << Log::lines().back();
    EXPECT_TRUE(fs::is_directory(path));
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "mySave.save");
}

// A child process saves without pause until it is killed after up to 4 ms, and the parent then
// examines what is left. The slot must be readable and its "Big" must belong to its "Saved",
// whichever save that is.
TEST_F(SaveStoreTest, AKillAtAnyMomentLeavesTheOldSlotOrTheNewOne) {
    struct Mode {
        const char* what;
        bool background, durable;
    };
    // Without syncing the test still has to hold: killing a process does not lose what it already
    // handed to the system, so here the order of writing and renaming matters, not the disk.
    const Mode modes[] = {{"synced at once", false, true},
                          {"synced in the background", true, true},
                          {"a scratch folder, never synced", false, false}};
    std::mt19937 rng(5);
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        for (int trial = 0; trial < 12; ++trial) {
            fs::remove_all(dir);
            // Puts save 0 in place before the child exists, so there is an old slot to fall back
            // on even if the kill comes first. The temporary store is gone before the fork.
            ASSERT_TRUE(SaveStore(dir).write("mySave", slotWith(0)));
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SaveStore store(dir);
                store.setSyncInBackground(mode.background);
                store.setDurable(mode.durable);
                // The loop has no end, so the child never returns into the test framework and is
                // ended by the signal alone.
                for (long long i = 1;; ++i) store.write("mySave", slotWith(i));
            }
            ::usleep(static_cast<useconds_t>(rng() % 4000));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // The child has been waited for by now, so nothing is writing to the folder any more.
            auto back = SaveStore(dir).read("mySave");
            ASSERT_TRUE(back) << "trial " << trial;
            const long long saved = back->at("Saved").integer();
            EXPECT_TRUE(sameValue(back->at("Big"), slotWith(saved).at("Big"))) << "trial " << trial;
            EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
            // at most one temporary is left, and the next save takes it over
            std::vector<std::string> others;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename() != "mySave.save") others.push_back(e.path().filename());
            EXPECT_LE(others.size(), 1u) << "trial " << trial << ": " << others.size() << " left";
            for (const auto& name : others) EXPECT_EQ(name, "mySave.save.tmp") << "trial " << trial;
            {
                // The inner scope ends the store, and with it its background saves, before the
                // folder is listed again.
                SaveStore store(dir);
                store.setSyncInBackground(mode.background);
                ASSERT_TRUE(store.write("mySave", slotWith(saved + 1)));
            }
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename(), "mySave.save") << "trial " << trial;
        }
    }
}
