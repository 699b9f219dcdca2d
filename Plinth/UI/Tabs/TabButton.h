#pragma once
// TabButton: one button of a tab strip. Its TabGroup subscribes to it and swaps its background.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace Marlow::Plinth::UI {

class TabButton : public Engine::Component {
public:
    // Adds `action` as a listener of the button's click.
    void Subscribe(std::function<void()> action);
    // Sets the sprite of the button's target image.
    void ChangeBackground(const Engine::Ref<Engine::Sprite>& sprite);

    Engine::UI::Button* GetButton() const { return button.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Button> button;
};

}  // namespace Marlow::Plinth::UI
