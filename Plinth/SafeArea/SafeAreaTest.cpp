/*
 * Watches a debug key and advances the static SafeArea::Sim, which SafeArea components share and
 * pick up at their next Refresh.
 */
#include "Plinth/SafeArea/SafeAreaTest.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Marlow::Plinth::SafeArea {

void SafeAreaTest::Update() {
    if (Engine::Input::GetKeyDown(KeySafeArea)) ToggleSafeArea();
}

void SafeAreaTest::ToggleSafeArea() {
    // The modulo wraps the index: with five entries, 4 is followed by 0.
    simIdx = (simIdx + 1) % static_cast<int>(sims.size());
    SafeArea::Sim = sims[simIdx];
    Engine::Log::Info(fmt::format("Switched to sim device {0} with debug key '{1}'", SafeArea::SimDeviceName(SafeArea::Sim),
                                  Engine::KeyName(KeySafeArea)),
                      this);
}

}  // namespace Marlow::Plinth::SafeArea
