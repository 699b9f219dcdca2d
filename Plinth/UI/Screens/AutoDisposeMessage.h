#pragma once
// AutoDisposeMessage: one toast-like text ("AD not ready") that rises and fades out by itself. Placed in
// the scene, not created on demand.
//
// Show(msg): the canvas goes on with the text; from its start position the message moves up by PosYShift
// over MoveDuration while its canvas group fades from 1 to 0 over FadeDuration. The canvas stays on,
// fully transparent, afterwards. A second Show while one runs sets the new text and starts a second
// animation beside the first.
#include <string>

#include "Plinth/SingletonBehaviour.h"
#include "Plinth/UI/Screens/AutoDisposeMessageSettings.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

namespace Marlow::Plinth::UI {

class AutoDisposeMessage : public SingletonBehaviour<AutoDisposeMessage> {
public:
    Engine::Ref<Engine::UI::Text> messageText;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

    void Show(const std::string& msg);

protected:
    // Takes the shared settings, lets the canvas sort above the popups, remembers the start position.
    void Awake() override;
    void Start() override;

private:
    Engine::UI::Canvas& RequireCanvas() const;
    Engine::UI::CanvasGroup& RequireCanvasGroup() const;

    Engine::Ref<AutoDisposeMessageSettings> settings;
    Engine::Ref<Engine::RectTransform> rectTransform;
    glm::vec3 initialPosition{0.0f};
};

}  // namespace Marlow::Plinth::UI
