// What the engine shows and tells of itself: the frame's draw list (the drawing listeners run
// as it is built), the pictures the current scene can show, and the state dump. Nothing here
// changes the engine; only the drawing listeners may.
#pragma once

#include <string>

#include "engine/Draw.h"

namespace mw {

class Engine;

class FrameBuilder {
public:
    // The drawing of the last frame, built the first time it is asked for, so that a run
    // nobody watches draws nothing.
    const DrawList& lastFrame(Engine& e);
    // A frame's steps have run: the next ask builds its drawing.
    void frameRan() { drawn_ = false; }
    // What the current scene can show, one operation a picture, drawn nowhere: its backdrop,
    // every animation of each actor in it and of each type its behaviours create, its
    // labelled regions, the game's fonts.
    static DrawList scenePictures(const Engine& e);
    // JSON of the whole state (scenario `dump`).
    static std::string dumpJson(const Engine& e);

private:
    static DrawList build(Engine& e);

    DrawList last_;
    bool drawn_ = true;  // last_ shows the last frame (before the first: nothing)
};

}  // namespace mw
