#pragma once
// RunnerShield: the power-up's effect. Picking up a power-up takes it off the course and raises the
// runner's shield (its fading volume, a Fader, inactive until then) for Duration seconds; hazards the
// shield meets fade away before the runner reaches them. Another power-up starts the time again; a reset
// of the run lowers the shield.
#include "Trellis/Runner/PowerUp.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"

class RunnerShield : public Engine::Component {
public:
    Engine::Ref<Marlow::Trellis::Runner::RunnerController> RunnerController;
    Engine::Ref<Engine::Entity> Volume;
    float Duration = 4.0f;

    bool IsUp() const;
    // Seconds left, 0 when down.
    float TimeLeft() const { return IsUp() ? timeLeft : 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPowerUpHit(Marlow::Trellis::Runner::PowerUp* powerUp);
    void OnReset();
    void Lower();

    float timeLeft = 0.0f;
    Engine::Ref<Marlow::Trellis::Runner::RunnerController> subscribedTo;
};
