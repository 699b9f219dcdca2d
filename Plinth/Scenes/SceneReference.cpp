/*
 * Loads a scene by name, with both load methods running Validate first, so that an empty or
 * unregistered name throws SceneLoadException before any loading starts.
 */
#include "Plinth/Scenes/SceneReference.h"

#include <algorithm>

#include "Plinth/Scenes/SceneLoadException.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Application.h"

namespace Marlow::Plinth::Scenes {

void SceneReference::Read(const Engine::JsonReader& json) {
    json.Get("SceneName", SceneName);
}

void SceneReference::Validate() {
    if (SceneName.empty()) throw SceneLoadException("No scene specified.");
    // Fetched at each validation, so scenes registered since the last call are taken into account.
    const auto names = Engine::Application::Current().Scenes().RegisteredNames();
    auto it = std::find(names.begin(), names.end(), SceneName);
    // The index is the position among the registered names: the second name gives 1. An unknown
    // name stores -1 before the throw, so no index from an earlier call is left behind.
    sceneIndex = it == names.end() ? -1 : static_cast<int>(it - names.begin());
    sceneEnabled = it != names.end();
    if (sceneIndex < 0) throw SceneLoadException("Scene " + SceneName + " is not in the build settings");
    if (!sceneEnabled) throw SceneLoadException("Scene " + SceneName + " is not enabled in the build settings");
}

Engine::Scene* SceneReference::LoadScene(Engine::LoadSceneMode mode) {
    Validate();
    return Engine::Application::Current().Scenes().LoadScene(SceneName, mode);
}

std::shared_ptr<Engine::AsyncOperation> SceneReference::LoadSceneAsync(Engine::LoadSceneMode mode) {
    Validate();
    return Engine::Application::Current().Scenes().LoadSceneAsync(SceneName, mode);
}

}  // namespace Marlow::Plinth::Scenes
