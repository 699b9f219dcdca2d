#pragma once
// VibratePermission: its presence keeps the device's vibration capability in the app. When dummyBoolean
// is set it vibrates the device once when created.
#include "engine/core/Component.h"

namespace Marlow::Plinth::Haptics {

class VibratePermission : public Engine::Component {
public:
    bool dummyBoolean = false;

protected:
    void Awake() override;
};

}  // namespace Marlow::Plinth::Haptics
