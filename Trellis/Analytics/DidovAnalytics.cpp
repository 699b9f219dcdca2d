/*
 * Ties an engine button's click to the analytics manager: Awake finds the button and subscribes,
 * OnButtonClick forwards the name, and OnDestroy unsubscribes.
 */
#include "Trellis/Analytics/DidovAnalytics.h"

#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Marlow::Trellis::Analytics {

void DidovAnalytics::Awake() {
    for (DidovAnalytics* other : GetEntity()->GetComponents<DidovAnalytics>()) {
        if (other != this) {
            Engine::Log::Error("'" + GetName() + "' already has a DidovAnalytics; the second one is removed.", this);
            Engine::Object::Destroy(this);
            // Leaves before subscribing, so the click is not reported twice; button stays empty
            // and OnDestroy has nothing to remove.
            return;
        }
    }
    auto* didov = GetComponent<Plinth::UI::Didov>();
    if (!didov) didov = GetEntity()->AddComponent<Plinth::UI::Didov>();
    button.Reset(didov->Button());
    // A Didov alone is not enough, even one just added: it must also provide an engine button to
    // listen to.
    if (!button) throw Engine::MissingReferenceError("'" + GetName() + "' has no engine button for DidovAnalytics.");
    button->onClick.AddListener(this, &DidovAnalytics::OnButtonClick);
}

void DidovAnalytics::OnDestroy() {
    if (button) button->onClick.RemoveListener(this, &DidovAnalytics::OnButtonClick);
}

void DidovAnalytics::OnButtonClick() {
    // Tested before the manager is looked up, so a click without a name logs an error rather than
    // throwing when there is no manager.
    if (ParameterName.empty()) {
        Engine::Log::Error("Parameter name " + ParameterName + " is null or empty.", this);
        return;
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics)
        throw Engine::MissingReferenceError("No analytics manager to report the click of '" + ParameterName + "' to.");
    analytics->ReportButtonClick(ParameterName);
}

}  // namespace Marlow::Trellis::Analytics
