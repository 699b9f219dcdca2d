#pragma once
// Button: raises onClick when the pointer goes down and up on it while it is interactable (its own flag
// and every CanvasGroup above). A button that is not interactable still catches the pointer, so what lies
// beneath gets nothing.
//
// Its look follows its state (normal, highlighted while the pointer is over it, pressed, disabled) by
// the transition: ColorTint fades the target graphic's tint to the state's colour, SpriteSwap sets the
// target image's override sprite, Animation raises onTransitionTrigger with the state's trigger name for
// an animation controller to set, None leaves the look alone.
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    Ref<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    UIKind uiKind() const override { return UIKind::Button; }

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic the transition changes; taken from the entity when unset at Awake.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;

    Event<> onClick;
    Event<const std::string&> onTransitionTrigger;

    // Own flag, the CanvasGroups above, and active and enabled.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The UI pass hands over the canvas groups' verdict it worked out for this entity, so the button
    // follows its groups without walking up the tree each frame.
    void OnUIPass(bool groupsAllowInteraction, long long frame);

private:
    SelectionState ComputeState() const;
    SelectionState StateFor(bool canInteract) const;
    void ApplyState(SelectionState next, bool instant);

    SelectionState state = SelectionState::Normal;
    bool pointerInside = false;
    bool pointerDown = false;
    long long passFrame = -2;  // frame of the last UI pass that saw this button
};

}  // namespace Engine::UI
