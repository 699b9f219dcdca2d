#pragma once
// Where the CPU time of the last frame went (the F3 overlay shows it).

namespace Engine {

struct RenderTimings {
    double logicMs = 0;    // from the start of the frame to drawing: input, updates, routines, tweens, UI layout
    double eventsMs = 0;   // of logic: the backend reading the window's events (a round trip to the display)
    double buildMs = 0;    // building the frame (draw list)
    double submitMs = 0;   // the backend drawing it
    double presentMs = 0;  // showing it
};

}  // namespace Engine
