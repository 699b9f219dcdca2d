/*
 * Starts the screen flash and waits until it covers the screen. Each thing that can be missing,
 * the flash effect, its settings or a working overlay, ends the routine early with a logged error,
 * so the flow awaiting it carries on.
 */
#include "Trellis/Transitions/FlashEffectTransition.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "Trellis/UI/Flash/FlashEffect.h"

namespace Marlow::Trellis::Transitions {

Engine::Routine FlashEffectTransition::GetTransitionRoutine() {
    UI::FlashEffect* flash = UI::FlashEffect::Instance();
    if (!flash) {
        Engine::Log::Error("A flash transition needs the FlashEffect (made at start-up by RegisterFlashStartup); it is "
                           "skipped.");
        co_return;
    }
    // Settings are chosen in two steps: the transition's own if it overrides and names some,
    // otherwise those of the flash effect.
    const UI::FlashEffectSettings* settings = nullptr;
    if (OverrideDefaults) {
        settings = Settings.Get();
        if (!settings)
            Engine::Log::Warning("A flash transition overrides the flash's settings but names none; the flash "
                                 "effect's own settings are used.",
                                 flash);
    }
    if (!settings) settings = flash->settings.Get();
    if (!settings) {
        Engine::Log::Error("A flash transition has no FlashEffectSettings to flash with; it is skipped.", flash);
        co_return;
    }
    // A flash that cannot be shown (no overlay) must not stop the level flow that runs this transition.
    std::optional<Engine::detail::WaitAwaiter> coverage;
    // Only starting the flash is guarded. The awaiter is kept in an optional declared outside the
    // try block, so that it outlives the block and can be awaited below.
    try {
        coverage = flash->FlashIn(*settings);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("A flash transition could not flash: ") + e.what(), flash);
        co_return;
    }
    co_await *coverage;
}

void FlashEffectTransition::Read(const Engine::JsonReader& json) {
    json.Get("OverrideDefaults", OverrideDefaults);
    json.GetAsset("Settings", Settings);
}

}  // namespace Marlow::Trellis::Transitions
