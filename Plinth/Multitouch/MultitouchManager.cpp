#include "Plinth/Multitouch/MultitouchManager.h"

#include "engine/input/Input.h"
#include "Plinth/Multitouch/MultitouchSettings.h"

namespace Marlow::Plinth::Multitouch {

void MultitouchManager::Awake() {
    SingletonBehaviour::Awake();
    if (!IsSingletonInstance()) return;
    ShouldUseMultitouch();
}

void MultitouchManager::ShouldUseMultitouch() {
    const MultitouchSettings* settings = MultitouchSettings::GlobalInstance();
    // Without the settings the game's limit is unknown: stay on the safe side (off), then report it.
    Engine::Input::SetMultiTouchEnabled(settings && settings->SupportMultitouch() && settings->IsDefaultMultitouchEnabled());
    if (!settings) MultitouchSettings::RequireGlobalInstance();
}

void MultitouchManager::SetMultitouch(bool enabled) {
    if (MultitouchSettings::RequireGlobalInstance().SupportMultitouch()) Engine::Input::SetMultiTouchEnabled(enabled);
}

}  // namespace Marlow::Plinth::Multitouch
