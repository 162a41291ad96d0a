// Sound on a worker: the device opens and each sound decodes off the caller's thread, in the
// order asked; a channel waits for its sound counted as playing and starts once it is ready;
// decoded sounds are kept within a budget; a missing or unreadable file is logged once and
// plays as silence.
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Log.h"
#include "tests/sdl/ArtFiles.h"
#include "tests/sdl/SdlFixture.h"

namespace mw {
namespace {

// Runs SdlAudio against short sound files and checks what it reports against what SDL's mixer is
// doing. SetUp writes the files to a temporary directory, open() builds the player over it, and a
// test then plays sounds and waits in decoded() until the worker has caught up. Some tests hold
// the worker back first, so the waiting state can be looked at without a race. The mixer is shared
// by the process, so one player has to be gone before the next is made.
class SoundWorker : public ::testing::Test {
protected:
    void SetUp() override {
        // The 0 keeps a driver already set in the environment; this has to run before a player
        // opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setEcho(false);
        Log::clear();
        dir_ = std::filesystem::temp_directory_path() / ("mw-sound-" + std::to_string(::getpid()));
        writeSound(dir_ / "sfx/sound-1.ogg", 2000);
        writeSound(dir_ / "sfx/sound-2.ogg", 1000);
        writeSound(dir_ / "music/sound-3.ogg", 2000);
        writeSound(dir_ / "sfx/sound-4.ogg", 150);
        // ofstream makes no directories, so this follows the sounds written to sfx. The file
        // exists but cannot be decoded, unlike sound 8, which is never written.
        std::ofstream(dir_ / "sfx/sound-9.ogg") << "not a sound at all";
    }
    void TearDown() override {
        // The player goes before its files, so that its worker is not reading from a directory
        // being removed.
        audio_.reset();
        Log::setEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void open(long long budget = SdlAudio::kDefaultBudget) {
        audio_ = std::make_unique<SdlAudio>(dir_.string(), true, budget);
        if (!audio_->deviceOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    // Waits (a few seconds at most) for the worker to have decoded n sounds.
    bool decoded(int n) {
        for (int i = 0; i < 500 && audio_->decodedCount() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return audio_->decodedCount() >= n;
    }
    // Asks the mixer itself: false for a channel that waits or holds silence, where isPlaying() is
    // true.
    static bool mixing(int ch) { return Mix_Playing(ch) != 0; }
    // A second of sound as the device holds it.
    long long bytesPerSecond() {
        // The probe closes again on return, so call this before open(), not while another player
        // is alive.
        SdlAudio probe(dir_.string(), true);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!probe.deviceOpen() || !Mix_QuerySpec(&freq, &format, &channels)) return 0;
        // For example, 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 = 176400 bytes.
        return 1LL * freq * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }

    std::filesystem::path dir_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SoundWorker, AFirstPlayWaitsForItsSoundOffTheCallersThreadThenStarts) {
    open();
    audio_->holdDecoding(true);
    // The arguments are channel, sound number, file, whether it loops, level and length in
    // milliseconds.
    EXPECT_TRUE(audio_->play(2, 1, "sfx/sound-1.ogg", false, 1.0, 2000));
    EXPECT_TRUE(audio_->play(5, 3, "music/sound-3.ogg", true, 0.5, 2000));
    EXPECT_EQ(audio_->decodedCount(), 0) << "play() decodes nothing itself";
    EXPECT_FALSE(mixing(2));
    EXPECT_TRUE(audio_->isPlaying(2)) << "a channel waiting for its sound counts as playing";
    EXPECT_TRUE(audio_->isPlaying(5));
    audio_->setLevel(5, 0.25);  // a fade moving while it waits
    audio_->holdDecoding(false);
    ASSERT_TRUE(decoded(2));
    EXPECT_TRUE(mixing(2)) << "started as soon as its sound was ready";
    EXPECT_TRUE(mixing(5));
    // The -1 reads the volume without setting it: 0.25 of 128 is 32, where the 0.5 given to play()
    // would have left 64.
    EXPECT_EQ(Mix_Volume(5, -1), MIX_MAX_VOLUME / 4) << "at the level it was given while waiting";
    // decoded once: the next play starts at once
    EXPECT_TRUE(audio_->play(7, 1, "sfx/sound-1.ogg", false, 1.0, 2000));
    EXPECT_TRUE(mixing(7));
    EXPECT_EQ(audio_->decodedCount(), 2);
}

TEST_F(SoundWorker, AStopOrAnotherPlayCancelsTheWait) {
    open();
    audio_->holdDecoding(true);
    audio_->play(3, 1, "sfx/sound-1.ogg", false, 1.0, 2000);
    audio_->stop(3);
    EXPECT_FALSE(audio_->isPlaying(3));
    audio_->play(4, 1, "sfx/sound-1.ogg", false, 1.0, 2000);
    audio_->play(4, 2, "sfx/sound-2.ogg", false, 1.0, 2000);  // the channel's sound changed
    audio_->holdDecoding(false);
    // Sound 1 is decoded although no channel waits for it any more, which is why channel 6 can
    // start it at once below.
    ASSERT_TRUE(decoded(2));
    EXPECT_FALSE(mixing(3)) << "stopped while it waited: it never starts";
    ASSERT_TRUE(mixing(4));
    // alen is the decoded length in bytes. Had channel 4 kept sound 1, the two lengths compared
    // below would be equal instead of 2 s against 1 s.
    const Uint32 oneSecond = Mix_GetChunk(4)->alen;
    audio_->play(6, 1, "sfx/sound-1.ogg", false, 1.0, 2000);
    ASSERT_TRUE(mixing(6));
    EXPECT_EQ(Mix_GetChunk(6)->alen, 2 * oneSecond) << "channel 4 plays its last sound, the shorter one";
}

TEST_F(SoundWorker, AOneShotEndsAndFreesItsChannel) {
    open();
    audio_->play(1, 4, "sfx/sound-4.ogg", false, 1.0, 150);
    EXPECT_TRUE(audio_->isPlaying(1));
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = !audio_->isPlaying(1);
    }
    EXPECT_TRUE(ended);
}

TEST_F(SoundWorker, MissingAndUnreadableFilesAreLoggedOnceAndPlayAsSilence) {
    open();
    EXPECT_FALSE(audio_->play(0, 8, "sfx/sound-8.ogg", false, 1.0, 60000)) << "missing: known at once";
    EXPECT_TRUE(audio_->isPlaying(0)) << "silence holds the channel for the sound's length";
    EXPECT_TRUE(audio_->play(1, 9, "sfx/sound-9.ogg", false, 1.0, 60000)) << "there: the worker reads it";
    // A failed read counts as decoded too, so this wait ends although sound 9 yields nothing to
    // play.
    ASSERT_TRUE(decoded(1));
    audio_->poll();  // the worker's findings reach the log on the caller's thread
    EXPECT_TRUE(audio_->isPlaying(1)) << "unreadable: silence from when it was asked for";
    EXPECT_FALSE(mixing(1));
    EXPECT_FALSE(audio_->play(2, 9, "sfx/sound-9.ogg", true, 1.0, 10));
    EXPECT_FALSE(audio_->play(3, 8, "sfx/sound-8.ogg", false, 1.0, 10));
    audio_->poll();
    EXPECT_EQ(logLinesNaming("sound-8.ogg"), 1);
    EXPECT_EQ(logLinesNaming("sound-9.ogg"), 1);
    EXPECT_TRUE(audio_->isPlaying(2)) << "a silent loop holds until stopped";
    audio_->stop(2);
    EXPECT_FALSE(audio_->isPlaying(2));
}

TEST_F(SoundWorker, DecodedSoundsAreKeptWithinTheBudgetButNeverOneThatIsSounding) {
    const long long second = bytesPerSecond();  // sounds 1 and 3 last 2 s, sound 2 1 s
    if (second == 0) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    // Room for 2.5 s. Sounds 1 and 2 make 3 s, but both are sounding and stay. Sound 3 would bring
    // it to 5 s; dropping the stopped sound 2 leaves 4 s, still over, because sounds 1 and 3 are
    // in use.
    open(second * 5 / 2);
    audio_->play(0, 1, "sfx/sound-1.ogg", true, 1.0, 2000);  // loops: sounding throughout
    ASSERT_TRUE(decoded(1));
    audio_->play(1, 2, "sfx/sound-2.ogg", false, 1.0, 1000);
    ASSERT_TRUE(decoded(2));
    EXPECT_EQ(audio_->keptBytes(), 3 * second) << "over the budget, yet both sound";
    EXPECT_TRUE(mixing(0));
    EXPECT_TRUE(mixing(1));
    audio_->stop(1);
    audio_->play(2, 3, "music/sound-3.ogg", false, 1.0, 2000);
    ASSERT_TRUE(decoded(3));
    EXPECT_EQ(audio_->keptBytes(), 4 * second) << "the stopped sound went, the sounding ones stayed";
    EXPECT_TRUE(mixing(0));
    EXPECT_TRUE(mixing(2));
    audio_->play(3, 2, "sfx/sound-2.ogg", false, 1.0, 1000);  // gone, so decoded again
    ASSERT_TRUE(decoded(4));
    EXPECT_TRUE(mixing(3));
}

TEST_F(SoundWorker, ClosingWhileSoundsWaitToDecodeIsSafe) {
    writeSound(dir_ / "music/sound-5.ogg", 60000);  // long enough to be closed on mid-decode
    open();
    for (int round = 0; round < 6; ++round) {
        // Without this reset the assignment below would build the new player before destroying the
        // old one, and the two would overlap.
        audio_.reset();  // the mixer is one for the process
        audio_ = std::make_unique<SdlAudio>(dir_.string(), true);
        ASSERT_TRUE(audio_->deviceOpen());
        audio_->play(0, 5, "music/sound-5.ogg", true, 1, 0);
        for (int ch = 1; ch < 3; ++ch) audio_->play(ch, ch, "sfx/sound-" + std::to_string(ch) + ".ogg", true, 1, 0);
        // Waits of 0, 500, 1000 and 1500 microseconds, then 0 and 500 again, let the close land at
        // different points of the worker's progress.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 4)));
    }
    audio_.reset();
}

TEST(SoundOff, EveryChannelIsSilenceThatHoldsItsLength) {
    SdlAudio audio("", false);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(audio.play(0, 1, "sfx/sound-1.ogg", false, 1.0, 60000));
    EXPECT_TRUE(audio.isPlaying(0));
    // With a length of 0 the silence is over at once, so the channel is free straight away.
    EXPECT_FALSE(audio.play(1, 1, "sfx/sound-1.ogg", false, 1.0, 0));
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.play(32, 1, "sfx/sound-1.ogg", false, 1.0, 60000));
}

}  // namespace
}  // namespace mw
