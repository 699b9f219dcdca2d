/*
 * Turns the run's events and the shield's state into three texts and a shake of the runner's
 * picture. The events keep the hit count and the running and steered flags, while Update polls the
 * shield and the input each frame to choose the status line.
 */
#include "Game/Runner/RunnerHud.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

using Marlow::Trellis::Runner::Hazard;

void RunnerHud::OnEnable() {
    auto* controller = RunnerController.Get();
    if (!controller) return;
    controller->OnReset.AddListener(this, &RunnerHud::OnReset);
    controller->OnStartRun.AddListener(this, &RunnerHud::OnStartRun);
    controller->OnHazardHit.AddListener(this, &RunnerHud::OnHazardHit);
    controller->OnFinishRun.AddListener(this, &RunnerHud::OnFinishRun);
    // Remembered so that OnDisable leaves this same controller, whatever the public field holds by
    // then.
    subscribedTo.Reset(controller);
    ShowHits();
}

void RunnerHud::OnDisable() {
    if (auto* controller = subscribedTo.Get()) {
        controller->OnReset.RemoveListener(this, &RunnerHud::OnReset);
        controller->OnStartRun.RemoveListener(this, &RunnerHud::OnStartRun);
        controller->OnHazardHit.RemoveListener(this, &RunnerHud::OnHazardHit);
        controller->OnFinishRun.RemoveListener(this, &RunnerHud::OnFinishRun);
    }
    subscribedTo.Reset(nullptr);
}

void RunnerHud::OnReset() {
    hits = 0;
    steered = false;
    running = false;
    ShowHits();
}

void RunnerHud::OnStartRun() { running = true; }

void RunnerHud::OnHazardHit(Hazard*) {
    ++hits;
    ShowHits();
    if (Engine::Transform* picture = RunnerPicture.Get()) {
        // The last shake is ended first, so two quick hits never have two tweens turning the
        // picture at once.
        Engine::Tweens::KillTweensOf(picture, true);
        Engine::Tweens::PunchRotation(picture, {0.0f, 0.0f, 25.0f}, 0.4f, 8);
    }
}

void RunnerHud::OnFinishRun() {
    running = false;
    // No hits give the praise, 1 gives "1 HIT" and 3 gives "3 HITS".
    if (Engine::UI::Text* result = ResultText.Get())
        result->text = hits == 0 ? std::string("NOT A SCRATCH!") : fmt::format("{0} {1}", hits, hits == 1 ? "HIT" : "HITS");
}

void RunnerHud::ShowHits() {
    if (Engine::UI::Text* text = HitsText.Get()) text->text = fmt::format("HITS {0}", hits);
}

void RunnerHud::Update() {
    Engine::UI::Text* status = StatusText.Get();
    if (!status) return;
    // What the line shows, as a number: the shield's whole seconds, -2 the hint until the player first
    // steers in a run, -1 nothing.
    const ::RunnerShield* shield = RunnerShield.Get();
    // Presses count only during a run, so one made before the start does not use up the hint.
    if (running && Engine::Input::GetMouseButton(0)) steered = true;
    // The shield comes before the hint. Rounding up shows 4 for 3.2 seconds left and keeps 1 until
    // the time is out.
    const int shown = shield && shield->IsUp() ? static_cast<int>(std::ceil(shield->TimeLeft()))
                      : running && !steered  ? -2
                                             : -1;
    // The text is rebuilt only when the number changes; the starting -3 matches no state, so the
    // first Update writes the line.
    if (shown == statusShown) return;
    statusShown = shown;
    status->text = shown >= 0 ? fmt::format("SHIELD {0}", shown) : shown == -1 ? std::string() : "DRAG TO STEER";
}
