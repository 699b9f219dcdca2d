/*
 * Loads the level's scene as part of the phase's entry, then requests completion from a separate
 * coroutine. OnEnter takes the Level from the blackboard, waits frame by frame for the load and
 * stores the scene's objects before it returns, so they are on the blackboard before the phase
 * counts as entered. OnLevelReset removes a loaded scene again.
 */
#include "Trellis/Levels/LevelSceneLoadPhase.h"

#include <memory>

#include "Plinth/BB/BlackboardPopulator.h"
#include "Trellis/Levels/Level.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Marlow::Trellis::Levels {

void LevelSceneLoadPhase::OnLevelReset() {
    Engine::SceneManager& scenes = Engine::Application::Current().Scenes();
    const int count = scenes.sceneCount();
    // The last scene goes only if another remains: with three loaded, index 2 is unloaded; with
    // one, nothing happens. The unload is started but not awaited.
    if (count > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(count - 1)->GetName());
}

Engine::Routine LevelSceneLoadPhase::OnEnter() {
    Plinth::BB::Blackboard& bb = RequireBB();
    Level* level = bb.Get<Level>();
    if (!level)
        throw Engine::MissingReferenceError("The phase '" + GetName() +
                                            "' found no Level on the blackboard: the level controller stores it there.");
    Plinth::Scenes::SceneReference& sceneReference = level->LevelScene;
    if (sceneReference.SceneName.empty()) {
        Engine::Log::Error("Level scene for level " + level->GetName() + " is null. Stopping flow control.", this);
        // Leaving here skips the completion request below, but Enter still marks the phase as
        // entered, because this routine ended normally.
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> loading = sceneReference.LoadSceneAsync(Engine::LoadSceneMode::Additive);
    while (loading && !loading->isDone) co_await Engine::NextFrame();

    Engine::Scene* scene = Engine::Application::Current().Scenes().GetSceneByName(sceneReference.SceneName);
    auto* populator = Plinth::BB::BlackboardPopulator::Instance();
    if (!populator)
        throw Engine::MissingReferenceError("The phase '" + GetName() +
                                            "' cannot store the level scene's objects: there is no BlackboardPopulator.");
    populator->PopulateBlackboardFromScene(bb, scene);

    // The controller refuses completion while the entry (inside the phase transition) runs, so the
    // request waits until the entry has finished. An auto-complete phase is completed by the controller.
    if (!IsAutoCompletePhase) StartCoroutine(CompleteAfterEntryRoutine());
}

Engine::Routine LevelSceneLoadPhase::CompleteAfterEntryRoutine() {
    // The flag turns true only after OnEnter has returned, so awaiting it inside OnEnter would
    // never end.
    co_await Engine::WaitUntil([this] { return HasEnteredPhase(); });
    CompletePhase();
}

Engine::Routine LevelSceneLoadPhase::OnExit() { co_return; }

}  // namespace Marlow::Trellis::Levels
