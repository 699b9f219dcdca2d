/*
 * Advances the shine band with the frame time while playing and stores its place in effectFactor.
 */
#include "engine/ui/UIShiny.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine::UI {

void UIShiny::Play() {
    player.play = true;
    elapsed = 0.0f;
}

void UIShiny::Stop() { player.play = false; }

void UIShiny::OnEnable() { elapsed = 0.0f; }

void UIShiny::Update() {
    if (!player.play) return;
    elapsed += player.updateMode == UpdateMode::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    float duration = std::max(player.duration, 1e-4f);
    float t = elapsed - player.initialPlayDelay;
    if (t < 0.0f) {
        effectFactor = 0.0f;
        return;
    }
    if (player.loop) {
        float cycle = duration + std::max(player.loopDelay, 0.0f);
        // Drops whole cycles. With duration 1 and loopDelay 2, t = 7.5 becomes 1.5, which the min
        // below holds at 1 until the next sweep.
        t -= cycle * static_cast<float>(static_cast<long long>(t / cycle));
    }
    effectFactor = std::min(1.0f, t / duration);
}

}  // namespace Engine::UI
