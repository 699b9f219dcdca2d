#pragma once
// DidovAnalytics: reports the clicks of a button (its Didov's engine button) to the analytics manager
// as ReportButtonClick(ParameterName).
//
// It needs a Didov on its entity (one is added when missing) and is meant once per entity: a second one
// logs an error and removes itself. A click without a ParameterName logs
// "Parameter name  is null or empty." and reports nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
}

namespace Marlow::Trellis::Analytics {

class DidovAnalytics : public Engine::Component {
public:
    // The name reported for a click.
    std::string ParameterName;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick();

    // The button listened to, so the listener is removed when this component goes first.
    Engine::Ref<Engine::UI::Button> button;
};

}  // namespace Marlow::Trellis::Analytics
