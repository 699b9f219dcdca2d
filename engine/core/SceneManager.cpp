/*
 * Owns the loaded scenes in load order and carries out changes to that list. BuildScene creates a
 * scene and runs its builder, LoadScene announces the result, and Unload takes one down. The
 * asynchronous calls only queue a request, which ProcessPending later runs through the same
 * synchronous methods. Callback lists are copied or moved out before they run, so a callback may
 * change the original list.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Engine {

// The state is set before the callbacks run, so they already see the operation as done. A callback
// added during the loop lands in the emptied list and is not run by this call.
void AsyncOperation::Complete() {
    isDone = true;
    progress = 1.0f;
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& c : callbacks) Guarded(nullptr, c);
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders.count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, b] : builders) names.push_back(name);
    return names;
}

// Does not look for an existing scene of that name, so additive loads can hold several with the
// same one.
Scene* SceneManager::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes.back().get();
    s->loaded = true;
    return s;
}

Scene* SceneManager::BuildScene(const std::string& name, LoadSceneMode mode) {
    // Looked up before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // are.
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!scenes.empty()) Unload(scenes.size() - 1);
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single || !active) active = scene;
    // Saved and restored so that a builder which builds another scene gets building back
    // afterwards, and its later entities go to its own scene again.
    Scene* previousBuilding = building;
    building = scene;
    // Registering the same name again would otherwise replace the function while it runs.
    Builder builder = it->second;  // the builder may register scenes
    Guarded(scene, [&] { builder(*scene); });
    building = previousBuilding;
    return scene;
}

void SceneManager::AnnounceLoaded(Scene* scene, LoadSceneMode mode) {
    auto callbacks = sceneLoaded;
    for (auto& c : callbacks) Guarded(scene, [&] { c(scene, mode); });
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Scene* scene = nullptr;
    // Tracks whether the scene is still alive once the construction scope has closed. If it was
    // destroyed by then, null is returned and nothing is announced, as for an unknown name.
    Ref<Scene> ref;
    {
        ConstructionScope construction;
        scene = BuildScene(name, mode);
        ref.Reset(scene);
    }
    if (!ref) return nullptr;
    AnnounceLoaded(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    pending.push_back({true, name, mode, op});
    return op;
}

// Order matters: the scene leaves the list first, so lookups made while it is cleared no longer
// find it. The callbacks then get an emptied scene whose memory is still valid, and only after
// them is it destroyed as an object.
void SceneManager::Unload(std::size_t index) {
    std::unique_ptr<Scene> owned = std::move(scenes[index]);
    scenes.erase(scenes.begin() + static_cast<long>(index));
    Scene* s = owned.get();
    s->Clear();
    s->loaded = false;
    // Falls back to the oldest scene left: with A, B and C loaded and A active, unloading A makes
    // B active.
    if (active == s) active = scenes.empty() ? nullptr : scenes.front().get();
    auto callbacks = sceneUnloaded;
    for (auto& c : callbacks) Guarded(nullptr, [&] { c(s); });
    Object::DestroyImmediate(s);  // Refs to it read null from now on
    // Hands the memory to the application; with none running, owned frees it on return.
    if (Application* app = Application::TryCurrent()) app->FreeAfterFrame(std::move(owned));
}

bool SceneManager::UnloadScene(const std::string& name) {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i]->GetName() == name) {
            Unload(i);
            return true;
        }
    return false;
}

bool SceneManager::UnloadScene(Scene* scene) {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == scene) {
            Unload(i);
            return true;
        }
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) {
        Log::Error("Scene '" + name + "' is not loaded and cannot be unloaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The mode is a filler that ProcessPending does not read for unloads.
    pending.push_back({false, name, LoadSceneMode::Additive, op});
    return op;
}

void SceneManager::ProcessPending() {
    // Requests queued while this batch runs go into the emptied list and wait for the next call.
    auto work = std::move(pending);
    pending.clear();
    for (auto& p : work) {
        if (p.load)
            LoadScene(p.name, p.mode);
        else
            UnloadScene(p.name);
        // Runs whatever the load or unload returned, so isDone means the request was handled, not
        // that it succeeded.
        p.operation->Complete();
    }
}

Scene* SceneManager::GetActiveScene() { return active; }

// Accepts only scenes in the loaded list; null and the persistent scene return false.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : scenes)
        if (s.get() == scene) {
            active = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::SceneForNewEntities() {
    if (building) return building;
    if (!active) active = CreateScene("Untitled");
    return active;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes)
        if (s->GetName() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].get() : nullptr;
}

Scene* SceneManager::PersistentScene() {
    // Kept outside scenes, which is why Single loads and sceneCount pass it by.
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->loaded = true;
        persistent->persistent = true;
    }
    return persistent.get();
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes) out.push_back(s.get());
    if (persistent) out.push_back(persistent.get());
    return out;
}

void SceneManager::UnloadAll() {
    // Dropped requests never have their operations completed.
    pending.clear();
    while (!scenes.empty()) Unload(scenes.size() - 1);
    if (persistent) {
        persistent->Clear();
        persistent.reset();
    }
    active = nullptr;
}

}  // namespace Engine
