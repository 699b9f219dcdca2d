#pragma once
// SceneReference: a scene named by content. The scene list of the built game is the set of scenes
// registered with the engine, so a reference is valid when its name is registered (`sceneIndex` is its
// position among the registered names, `sceneEnabled` whether it is registered); Validate refreshes both.
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Plinth::Scenes {

class SceneReference {
public:
    std::string SceneName;
    int sceneIndex = -1;
    bool sceneEnabled = false;

    void Read(const Engine::JsonReader& json);

    // Validate, then load by name. Throws SceneLoadException.
    Engine::Scene* LoadScene(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single);
    std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single);

    // Fills sceneIndex and sceneEnabled from the engine's registered scenes, then checks in order:
    // "No scene specified.", "Scene X is not in the build settings", "Scene X is not enabled in the build settings".
    void Validate();
};

}  // namespace Marlow::Plinth::Scenes
