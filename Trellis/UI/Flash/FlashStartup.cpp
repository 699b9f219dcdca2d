/*
 * Queues a start-up action; the flash effect is created when that runs, not during registration.
 */
#include "Trellis/UI/Flash/FlashStartup.h"

#include "Trellis/UI/Flash/FlashEffect.h"

namespace Marlow::Trellis::UI {

void RegisterFlashStartup(Engine::Application& app) {
    app.AddStartupAction([] { FlashEffect::CreateIfDoesntExist(true); });
}

}  // namespace Marlow::Trellis::UI
