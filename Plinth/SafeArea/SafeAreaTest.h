#pragma once
// SafeAreaTest: a debug key that steps SafeArea::Sim through the simulated devices (wrapping back to
// None after the last), logging each switch. Add it to a scene to try layouts on a desktop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "Plinth/SafeArea/SafeArea.h"

namespace Marlow::Plinth::SafeArea {

class SafeAreaTest : public Engine::Component {
public:
    Engine::Key KeySafeArea = Engine::Key::A;

    // Selects the next simulated device.
    void ToggleSafeArea();

protected:
    void Update() override;

private:
    std::vector<SafeArea::SimDevice> sims{SafeArea::SimDevice::None, SafeArea::SimDevice::iPhoneX,
                                          SafeArea::SimDevice::iPhoneXsMax, SafeArea::SimDevice::Pixel3XL_LSL,
                                          SafeArea::SimDevice::Pixel3XL_LSR};
    int simIdx = 0;
};

}  // namespace Marlow::Plinth::SafeArea
