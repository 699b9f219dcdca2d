#pragma once
// RunnerFeedback: the sounds and haptics of a run: a thorn ball hit, a power-up picked up, the finish.
// Each plays through the player's sound and haptics switches (SFXManager, HapticsManager).
#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SFX/SFXPlay.h"
#include "Trellis/Runner/Hazard.h"
#include "Trellis/Runner/PowerUp.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RunnerFeedback : public Engine::Component {
public:
    Engine::Ref<Marlow::Trellis::Runner::RunnerController> RunnerController;
    Marlow::Plinth::SFX::SFXPlay HitSound;
    Marlow::Plinth::SFX::SFXPlay PowerUpSound;
    Marlow::Plinth::SFX::SFXPlay FinishSound;
    Marlow::Plinth::Haptics::Haptic HitHaptic{true, Engine::HapticPreset::HeavyImpact};
    Marlow::Plinth::Haptics::Haptic PowerUpHaptic{true, Engine::HapticPreset::Success};
    Marlow::Plinth::Haptics::Haptic FinishHaptic{true, Engine::HapticPreset::Success};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHazardHit(Marlow::Trellis::Runner::Hazard* hazard);
    void OnPowerUpHit(Marlow::Trellis::Runner::PowerUp* powerUp);
    void OnFinishRun();

    Engine::Ref<Marlow::Trellis::Runner::RunnerController> subscribedTo;
};
