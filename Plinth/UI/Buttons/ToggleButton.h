#pragma once
// ToggleButton: a two-sprite on/off picture on the UI image of its entity (added when missing).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Marlow::Plinth::UI {

class ToggleButton : public Engine::Component {
public:
    Engine::Ref<Engine::Sprite> OnImage;
    Engine::Ref<Engine::Sprite> OffImage;

    // Shows OnImage when on, else OffImage.
    void SetState(bool on);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Image> buttonImage;
};

}  // namespace Marlow::Plinth::UI
