#pragma once
// Where the time of the last frame went (the F3 overlay and `gleam --stats` show it). Wall times, but
// for `logicCpuMs`: the main thread's own CPU time for the logic, which leaves out the time it was not
// running (another thread or process on its core, a wait on the display).

#include "engine/render/SubmitStages.h"

namespace Engine {

struct RenderTimings {
    double logicMs = 0;     // from the start of the frame to drawing: input, updates, routines, tweens, UI layout
    double logicCpuMs = 0;  // the same stretch in the main thread's CPU time
    double eventsMs = 0;    // of logic: the backend reading the window's events (a round trip to the display)
    double buildMs = 0;     // building the frame (draw list)
    double submitMs = 0;    // the backend turning it into draw calls (and uploading the art they need)
    SubmitStages submit;    // the submit's stages
    double presentMs = 0;   // showing it: the GL driver runs the queued calls and hands the picture to the display
};

}  // namespace Engine
