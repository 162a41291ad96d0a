/*
 * Starts one looping sound on a chosen channel when the scene script initialises, or logs and
 * leaves the channels alone if the number is out of range.
 */
#include "behaviours/Design_114_114_BackgroundMusic.h"

#include "engine/Log.h"

namespace mw {

Design_114_114_BackgroundMusic::Design_114_114_BackgroundMusic(Engine* e, ActorPtr) : SceneScript(e) {
    attribute("Channel", "_Channel", &_Channel, 0.0);
    attribute("Stop Channel First", "_StopChannelFirst", &_StopChannelFirst, true);
    attribute("Music to Play", "_MusictoPlay", &_MusictoPlay, AttrKind::Sound);
}

void Design_114_114_BackgroundMusic::init() {
    // Truncation comes before the range test, so 31.9 plays on channel 31 and 32 is refused.
    const long long ch = truncToInt(_Channel);
    if (ch < 0 || ch > 31) {
        Log::line("Background Music: \"Channel\" " + formatNumber(_Channel) + " is not one of 0 to 31; no music");
        return;
    }
    if (_StopChannelFirst) stopSoundOnChannel(static_cast<int>(ch));
    loopSoundOnChannel(_MusictoPlay.sound(), static_cast<int>(ch));
}

}  // namespace mw
