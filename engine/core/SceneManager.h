#pragma once
// SceneManager: the loaded scenes, the active one, and the builders of scenes by name.
// Single loads replace every loaded scene but the persistent one; additive loads add to them.
// Asynchronous loads and unloads happen at the start of the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// What LoadSceneAsync and UnloadSceneAsync return; isDone turns true when the work is done.
class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0.0f;
    std::vector<std::function<void()>> completed;
    void Complete();
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;

    // Builds the scene now. Unknown names log an error and return null.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene with that name; false when none is loaded.
    bool UnloadScene(const std::string& name);
    bool UnloadScene(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    Scene* GetActiveScene();
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const;  // loaded scenes, the persistent one not counted
    Scene* GetSceneAt(int index) const;
    // The scene that survives loads; made when first needed.
    Scene* PersistentScene();
    // Where Entity::Create puts an entity when no scene is named: the scene being built, else the active
    // scene (an empty "Untitled" scene is made when nothing is loaded).
    Scene* SceneForNewEntities();
    // Builds a registered scene without running callbacks; Boot uses it to run start-up actions between
    // building the first scene and waking it.
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void AnnounceLoaded(Scene* scene, LoadSceneMode mode);

    // Every loaded scene including the persistent one, in load order (persistent last).
    std::vector<Scene*> AllScenes() const;

    std::vector<std::function<void(Scene*, LoadSceneMode)>> sceneLoaded;
    std::vector<std::function<void(Scene*)>> sceneUnloaded;

    // Runs queued asynchronous loads; the application calls it at the start of each frame.
    void ProcessPending();
    // Destroys every scene, the persistent one too.
    void UnloadAll();

private:
    struct Pending {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    Scene* CreateScene(const std::string& name);
    void Unload(std::size_t index);

    std::map<std::string, Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<Pending> pending;
};

}  // namespace Engine
