/*
 * Answers three events of the run with a sound and a haptic each, listening only between OnEnable
 * and OnDisable.
 */
#include "Game/Runner/RunnerFeedback.h"

void RunnerFeedback::OnEnable() {
    auto* controller = RunnerController.Get();
    if (!controller) return;
    controller->OnHazardHit.AddListener(this, &RunnerFeedback::OnHazardHit);
    controller->OnPowerUpHit.AddListener(this, &RunnerFeedback::OnPowerUpHit);
    controller->OnFinishRun.AddListener(this, &RunnerFeedback::OnFinishRun);
    // Kept apart from the public field, so OnDisable leaves the controller that was really joined
    // even if RunnerController has been changed since.
    subscribedTo.Reset(controller);
}

void RunnerFeedback::OnDisable() {
    // Empty when OnEnable found no controller; then there is nothing to remove.
    if (auto* controller = subscribedTo.Get()) {
        controller->OnHazardHit.RemoveListener(this, &RunnerFeedback::OnHazardHit);
        controller->OnPowerUpHit.RemoveListener(this, &RunnerFeedback::OnPowerUpHit);
        controller->OnFinishRun.RemoveListener(this, &RunnerFeedback::OnFinishRun);
    }
    subscribedTo.Reset(nullptr);
}

void RunnerFeedback::OnHazardHit(Marlow::Trellis::Runner::Hazard*) {
    HitSound.Play();
    HitHaptic.Play();
}

void RunnerFeedback::OnPowerUpHit(Marlow::Trellis::Runner::PowerUp*) {
    PowerUpSound.Play();
    PowerUpHaptic.Play();
}

void RunnerFeedback::OnFinishRun() {
    FinishSound.Play();
    FinishHaptic.Play();
}
