// A sound file that is not there: one log line however often it is played, silence that
// still holds its channel, and the game running on over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace mw {
namespace {

int linesNaming(const std::string& what) {
    int n = 0;
    for (const auto& l : Log::lines()) n += l.find(what) != std::string::npos;
    return n;
}

TEST(MissingSound, IsLoggedOnceAndPlaysAsSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("mw-missing-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Log::setEcho(false);
    Log::clear();
    {
        SdlAudio audio(dir.string(), true);
        if (!audio.deviceOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        for (int ch : {0, 5, 31, 5}) {
            EXPECT_FALSE(audio.play(ch, 436, "sfx/sound-436.ogg", false, 1.0, 60000)) << ch;
            EXPECT_TRUE(audio.isPlaying(ch)) << "silence holds channel " << ch;
        }
        EXPECT_FALSE(audio.play(2, 437, "music/sound-437.ogg", true, 0.5, 10));
        EXPECT_EQ(linesNaming("sound-436.ogg"), 1);
        EXPECT_EQ(linesNaming("sound-437.ogg"), 1);
        audio.stop(5);
        EXPECT_FALSE(audio.isPlaying(5));
        EXPECT_TRUE(audio.isPlaying(2)) << "a silent loop holds until stopped";
    }
    Log::setEcho(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mw
