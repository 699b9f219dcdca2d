/*
 * Carries a message from a Builder into the single popup instance and routes button clicks back to
 * the caller's actions. The setters return the builder for chaining, and its Show passes it to the
 * instance, which copies the texts and actions, so the builder need not outlive the call.
 * Visibility is left to the Popup component on the same entity. Awake has to run before the first
 * Show, since it finds that component and the labels.
 */
#include "Plinth/UI/Screens/ConfirmationPopup.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Plinth::UI {

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetMessage(std::string message) {
    Message = std::move(message);
    return *this;
}

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetCancelable(bool isCancelable) {
    IsCancelable = isCancelable;
    return *this;
}

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetPositiveButton(std::string positiveButtonText,
                                                                          std::function<void()> positiveButtonAction) {
    // Giving a text, even an empty one, fills the optional, and that is what makes SetUpButton
    // show the button.
    PositiveButtonText = std::move(positiveButtonText);
    PositiveButtonAction = std::move(positiveButtonAction);
    return *this;
}

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetNegativeButton(std::string negativeButtonText,
                                                                          std::function<void()> negativeButtonAction) {
    NegativeButtonText = std::move(negativeButtonText);
    NegativeButtonAction = std::move(negativeButtonAction);
    return *this;
}

void ConfirmationPopup::Builder::Show() {
    ConfirmationPopup* instance = ConfirmationPopup::Instance();
    if (!instance) throw Engine::MissingReferenceError("No ConfirmationPopup in the scene to show the message in.");
    instance->Show(*this);
}

void ConfirmationPopup::Awake() {
    SingletonBehaviour::Awake();
    if (!IsSingletonInstance()) return;
    popup.Reset(GetComponent<Popup>());
    if (PositiveButton) {
        positiveButtonText.Reset(PositiveButton->GetEntity()->GetComponentInChildren<Engine::UI::Text>(true));
        PositiveButton->onClick.AddListener(this, &ConfirmationPopup::OnPositiveClicked);
    }
    if (NegativeButton) {
        negativeButtonText.Reset(NegativeButton->GetEntity()->GetComponentInChildren<Engine::UI::Text>(true));
        NegativeButton->onClick.AddListener(this, &ConfirmationPopup::OnNegativeClicked);
    }
    RequirePopup();
}

void ConfirmationPopup::Start() {
    // If the popup is already hidden, this changes nothing and raises no second OnHide.
    if (IsSingletonInstance()) RequirePopup().Hide();
}

void ConfirmationPopup::Show(const Builder& builder) {
    if (MessageText) MessageText->text = builder.Message;
    // Both actions are replaced at each Show, so an empty one clears what the previous message
    // left behind.
    positiveAction = builder.PositiveButtonAction;
    negativeAction = builder.NegativeButtonAction;
    SetUpButton(PositiveButton.Get(), positiveButtonText.Get(), builder.PositiveButtonText);
    SetUpButton(NegativeButton.Get(), negativeButtonText.Get(), builder.NegativeButtonText);
    Popup& shownPopup = RequirePopup();
    // Set at every Show because the same popup is reused: a cancelable message may follow one that
    // was not, or the reverse.
    shownPopup.SetAutoDispose(builder.IsCancelable);
    shownPopup.Show();
}

void ConfirmationPopup::SetUpButton(Engine::UI::Button* button, Engine::UI::Text* label,
                                    const std::optional<std::string>& text) {
    if (!button) return;
    // Without a text the label keeps its old one, which stays unseen because the next line
    // deactivates the button.
    if (label && text) label->text = *text;
    button->GetEntity()->SetActive(text.has_value());
}

void ConfirmationPopup::OnPositiveClicked() { Clicked(positiveAction); }

void ConfirmationPopup::OnNegativeClicked() { Clicked(negativeAction); }

// Shared end of both click handlers. An empty action is skipped, so a button set up with only a
// text just closes the popup.
void ConfirmationPopup::Clicked(const std::function<void()>& action) {
    // A copy: the action may show the popup again with new actions.
    if (std::function<void()> run = action) run();
    RequirePopup().Hide();
}

Popup& ConfirmationPopup::RequirePopup() const {
    if (Popup* found = popup.Get()) return *found;
    throw Engine::MissingReferenceError("The confirmation popup '" + GetName() + "' needs a Popup on its entity.");
}

}  // namespace Marlow::Plinth::UI
