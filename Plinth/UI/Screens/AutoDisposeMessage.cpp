/*
 * Prepares a message canvas in Awake, switches it off in Start and plays it in Show as one tween
 * sequence. Show depends on the settings, rect transform and start position that Awake takes, so
 * it throws on an object whose Awake did not get that far.
 */
#include "Plinth/UI/Screens/AutoDisposeMessage.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Plinth::UI {

void AutoDisposeMessage::Awake() {
    SingletonBehaviour::Awake();
    // An object that is not the singleton instance stops here, with settings and rectTransform
    // unset.
    if (!IsSingletonInstance()) return;
    settings.Reset(&AutoDisposeMessageSettings::RequireGlobalInstance());
    Engine::UI::Canvas& ownCanvas = RequireCanvas();
    ownCanvas.overrideSorting = true;
    ownCanvas.sortingOrder = settings->SortingOrder();
    rectTransform.Reset(GetEntity()->GetRectTransform());
    if (!rectTransform)
        throw Engine::MissingReferenceError("The message '" + GetName() + "' needs a RectTransform (a UI entity).");
    initialPosition = glm::vec3(rectTransform->anchoredPosition, rectTransform->localPosition.z);
}

void AutoDisposeMessage::Start() {
    if (IsSingletonInstance()) RequireCanvas().SetEnabled(false);
}

void AutoDisposeMessage::Show(const std::string& msg) {
    RequireCanvas().SetEnabled(true);
    if (messageText) messageText->text = msg;
    Engine::RectTransform* rect = rectTransform.Get();
    Engine::UI::CanvasGroup* group = &RequireCanvasGroup();
    if (!rect || !settings) throw Engine::InvalidOperationError("The message '" + GetName() + "' was not created.");
    const glm::vec2 start(initialPosition);
    // OnStart puts the message back, because an earlier run left it shifted. The zero-length fade
    // makes it opaque, then Join runs the fade-out beside the move: with the default settings and
    // a start y of 50, it rises to 150 in 2 seconds while alpha falls to 0.
    Engine::Tweens::Sequence()
        .OnStart([rect, start] { rect->anchoredPosition = start; })
        .Append(Engine::Tweens::Fade(group, 1.0f, 0.0f))
        .Append(Engine::Tweens::AnchorPosY(rect, start.y + settings->PosYShift(), settings->MoveDuration()))
        .Join(Engine::Tweens::Fade(group, 0.0f, settings->FadeDuration()))
        .SetTarget(this);
}

Engine::UI::Canvas& AutoDisposeMessage::RequireCanvas() const {
    if (Engine::UI::Canvas* found = canvas.Get()) return *found;
    throw Engine::MissingReferenceError("The message '" + GetName() + "' has no canvas.");
}

Engine::UI::CanvasGroup& AutoDisposeMessage::RequireCanvasGroup() const {
    if (Engine::UI::CanvasGroup* found = canvasGroup.Get()) return *found;
    throw Engine::MissingReferenceError("The message '" + GetName() + "' has no canvasGroup.");
}

}  // namespace Marlow::Plinth::UI
