/*
 * Polls the preferences backend each frame and touches the text and its entity only when the
 * problem differs from the one last seen.
 */
#include "Game/UI/SaveProblemNotice.h"

#include "engine/core/Entity.h"
#include "engine/prefs/Prefs.h"

void SaveProblemNotice::Update() {
    Engine::UI::Text* text = NoticeText.Get();
    if (!text) return;
    const std::string problem = Engine::Prefs::Backend().SaveProblem();
    if (problem == shown) return;
    shown = problem;
    if (!problem.empty()) text->text = "Progress cannot be saved: " + problem + ".";
    text->GetEntity()->SetActive(!problem.empty());
}
