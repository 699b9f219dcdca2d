/*
 * Raises the shield on a power-up and counts it down in Update. Whether it is up is not stored
 * separately: the volume's active flag is the state, and timeLeft means something only while that
 * is set.
 */
#include "Game/Runner/RunnerShield.h"

#include "engine/core/Time.h"

bool RunnerShield::IsUp() const {
    const Engine::Entity* volume = Volume.Get();
    return volume && volume->activeSelf();
}

void RunnerShield::OnEnable() {
    if (auto* controller = RunnerController.Get()) {
        controller->OnPowerUpHit.AddListener(this, &RunnerShield::OnPowerUpHit);
        controller->OnReset.AddListener(this, &RunnerShield::OnReset);
        subscribedTo.Reset(controller);
    }
}

void RunnerShield::OnDisable() {
    if (auto* controller = subscribedTo.Get()) {
        controller->OnPowerUpHit.RemoveListener(this, &RunnerShield::OnPowerUpHit);
        controller->OnReset.RemoveListener(this, &RunnerShield::OnReset);
    }
    subscribedTo.Reset(nullptr);
}

void RunnerShield::OnPowerUpHit(Marlow::Trellis::Runner::PowerUp* powerUp) {
    if (powerUp) powerUp->GetEntity()->SetActive(false);
    if (Engine::Entity* volume = Volume.Get()) volume->SetActive(true);
    // Set, not added: a second power-up with 1.5 seconds left gives 4 again, not 5.5.
    timeLeft = Duration;
}

void RunnerShield::OnReset() { Lower(); }

// The one way down, used both by a reset and by the time running out, so the volume and the time
// change together.
void RunnerShield::Lower() {
    timeLeft = 0.0f;
    if (Engine::Entity* volume = Volume.Get()) volume->SetActive(false);
}

void RunnerShield::Update() {
    if (!IsUp()) return;
    timeLeft -= Engine::Time::deltaTime();
    if (timeLeft <= 0.0f) Lower();
}
