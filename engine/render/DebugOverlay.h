#pragma once
// DebugOverlay: a panel at the top left with frame time, draw calls, entities, routines and any
// counters other services add (live tweens, ...). F3 toggles it in a window.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/UIDrawList.h"

namespace Engine {

class Application;
struct RenderFrame;
struct RenderTimings;

class DebugOverlay {
public:
    bool visible = false;
    void Toggle() { visible = !visible; }

    // A line "<name>: <count>" shown under the built-in ones.
    void AddCounter(std::string name, std::function<std::size_t()> count);

    // Adds the panel to the list when visible. `frame` is the previous frame (its draw calls) and
    // `timings` that frame's CPU split.
    void Append(UIDrawList& list, const RenderFrame& frame, const RenderTimings& timings, Application& app,
                int screenHeight);
    const std::string& Text() const { return text; }

private:
    struct Counter {
        std::string name;
        std::function<std::size_t()> count;
    };
    std::vector<Counter> counters;
    std::string text;
    float smoothedMs = 0.0f;
    // Smoothed split: logic, build, submit, present, the events part of logic, and logic's CPU time.
    double split[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace Engine
