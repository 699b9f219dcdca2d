#pragma once
// DebugMenuToggle: shows and hides the debug level menu with a key (F2), and with a small button that
// the main scene adds in debug builds.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

class DebugMenuToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Entity> DevMenu;
    Engine::Key ToggleKey = Engine::Key::F2;

    void Toggle();

protected:
    void Update() override;
};
