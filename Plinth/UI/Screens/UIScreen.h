#pragma once
// UIScreen: the base of the game's full-screen UI layers (phase screens, the tally screen, shop screens).
//
// A screen is a canvas switched on and off through SetActive, with an overridable show and hide routine
// for its animation:
//   SetActive(true):  canvas, particle emitters and soft masks on; Show() runs to its end; OnShow is raised.
//   SetActive(false): Hide() runs to its end; canvas, particle emitters and soft masks off; OnHide is raised.
// So the canvas is visible for the whole show and the whole hide animation. Calls are not serialised: a
// second SetActive while one runs starts a second routine beside it. Every screen starts hidden
// (InstantHide when it is created), whatever state it was built in.
//
// The screen is a StoredBehaviour: the level's blackboard holds it under its most-derived type.
// Its routines run on the screen itself, so its entity must stay active; hiding switches the canvas only.
#include <vector>

#include "Plinth/BB/StoredBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SoftMask.h"

namespace Marlow::Plinth::UI {

class UIScreen : public BB::StoredBehaviour {
public:
    // The screen's canvas; when unset at creation, the canvas on the screen's own entity.
    Engine::Ref<Engine::UI::Canvas> Canvas;

    Engine::Event<> OnShow;
    Engine::Event<> OnHide;

    // Starts the show or hide routine on this screen and returns at once.
    void SetActive(bool isActive);
    // Canvas, particle emitters and soft masks off now; no event is raised.
    void InstantHide();

protected:
    UIScreen() = default;

    // Collects the particle emitters and soft masks of the active children, then hides the screen.
    void Awake() override;

    // The screen's own animations; the base versions end at once.
    virtual Engine::Routine Show();
    virtual Engine::Routine Hide();

private:
    Engine::Routine SetActiveRoutine(bool isActive);
    void SwitchParts(bool on);
    Engine::UI::Canvas& RequireCanvas() const;

    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
    std::vector<Engine::Ref<Engine::UI::SoftMask>> softMasks;
};

}  // namespace Marlow::Plinth::UI
