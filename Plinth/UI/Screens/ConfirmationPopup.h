#pragma once
// ConfirmationPopup: a ready-made popup with a message and up to two buttons, filled through a builder.
//
//   ConfirmationPopup::Builder()
//       .SetMessage("Restart the level?")
//       .SetPositiveButton("Yes", [&] { controller->RestartLevel(); })
//       .SetNegativeButton("No", {})
//       .SetCancelable(true)
//       .Show();
//
// A button whose text is not given is hidden. A click on a button runs its action (if any), then hides
// the popup; closing a cancelable popup by a background tap runs neither action. The popup needs a Popup
// on its entity and is hidden before its first frame.
#include <functional>
#include <optional>
#include <string>

#include "Plinth/SingletonBehaviour.h"
#include "Plinth/UI/Screens/Popup.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Marlow::Plinth::UI {

class ConfirmationPopup : public SingletonBehaviour<ConfirmationPopup> {
public:
    class Builder {
    public:
        std::string Message;
        bool IsCancelable = false;
        std::optional<std::string> PositiveButtonText;
        std::optional<std::string> NegativeButtonText;
        std::function<void()> PositiveButtonAction;
        std::function<void()> NegativeButtonAction;

        Builder& SetMessage(std::string message);
        Builder& SetCancelable(bool isCancelable);
        Builder& SetPositiveButton(std::string positiveButtonText, std::function<void()> positiveButtonAction);
        Builder& SetNegativeButton(std::string negativeButtonText, std::function<void()> negativeButtonAction);
        // ConfirmationPopup::Instance()->Show(*this); an error names the missing popup when there is none.
        void Show();
    };

    Engine::Ref<Engine::UI::Text> MessageText;
    Engine::Ref<Engine::UI::Button> PositiveButton;
    Engine::Ref<Engine::UI::Button> NegativeButton;

    void Show(const Builder& builder);

protected:
    // Finds the popup and the buttons' labels, and listens to the buttons.
    void Awake() override;
    void Start() override;

private:
    void OnPositiveClicked();
    void OnNegativeClicked();
    void Clicked(const std::function<void()>& action);
    Popup& RequirePopup() const;
    static void SetUpButton(Engine::UI::Button* button, Engine::UI::Text* label, const std::optional<std::string>& text);

    Engine::Ref<Popup> popup;
    Engine::Ref<Engine::UI::Text> positiveButtonText;
    Engine::Ref<Engine::UI::Text> negativeButtonText;
    std::function<void()> positiveAction;
    std::function<void()> negativeAction;
};

}  // namespace Marlow::Plinth::UI
