#pragma once
// RunnerHud: what the runner scene tells the player: the hazards hit in this run (the runner's picture
// shakes at each), how to steer until the player first does, the shield's seconds while it is up, and
// the result on the finish banner.
#include "Game/Runner/RunnerShield.h"
#include "Trellis/Runner/Hazard.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class RunnerHud : public Engine::Component {
public:
    Engine::Ref<Marlow::Trellis::Runner::RunnerController> RunnerController;
    Engine::Ref<::RunnerShield> RunnerShield;
    Engine::Ref<Engine::Transform> RunnerPicture;
    Engine::Ref<Engine::UI::Text> HitsText;
    Engine::Ref<Engine::UI::Text> StatusText;
    Engine::Ref<Engine::UI::Text> ResultText;

    int Hits() const { return hits; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnReset();
    void OnStartRun();
    void OnHazardHit(Marlow::Trellis::Runner::Hazard* hazard);
    void OnFinishRun();
    void ShowHits();

    int hits = 0;
    bool running = false;
    bool steered = false;
    int statusShown = -3;  // none yet
    Engine::Ref<Marlow::Trellis::Runner::RunnerController> subscribedTo;
};
