/*
 * Gathers the scene's stored objects once and writes them to a blackboard each time one is set up.
 * Awake fills three lists of references, and InitializeBlackboard replays them after the scene
 * objects and data assets. PopulateBlackboardFromScene bypasses those lists: it searches the given
 * scene at the time of the call and adds to what the blackboard already holds.
 */
#include "Plinth/BB/BlackboardPopulator.h"

#include "engine/core/Log.h"
#include "Plinth/BB/AssetsBlackboardSettings.h"
#include "Plinth/GeneralUtils.h"

namespace Marlow::Plinth::BB {

namespace {

// Turns raw pointers into references, because the lists are kept across level set-ups and an
// object may be destroyed in between.
template <typename T>
std::vector<Engine::Ref<T>> Collect(const std::vector<T*>& found) {
    return std::vector<Engine::Ref<T>>(found.begin(), found.end());
}

// Stores each object still alive; one destroyed since it was collected is simply gone.
template <typename T>
void SaveAll(const std::vector<Engine::Ref<T>>& stored, Blackboard& blackboard) {
    for (const auto& ref : stored)
        if (T* obj = ref.Get()) obj->SaveToBlackboard(blackboard);
}

}  // namespace

void BlackboardPopulator::Awake() {
    SingletonBehaviour::Awake();
    // An instance that is not the singleton stops here with its lists empty.
    if (!IsSingletonInstance()) return;
    storedBehaviours = Collect(GeneralUtils::FindObjectsOfTypeAll<StoredBehaviour>());
    storedSerializedBehaviours = Collect(GeneralUtils::FindObjectsOfTypeAll<StoredSerializedBehaviour>());
    storedComponents = Collect(GeneralUtils::FindObjectsOfTypeAll<StoredComponent>());
}

void BlackboardPopulator::InitializeBlackboard(Blackboard& blackboard) {
    // Emptying first drops entries left from the previous set-up, which would otherwise make each
    // repeated Add warn that its type is taken.
    blackboard.ResetBlackboard();
    if (SceneObjectsBlackboard* sceneObjects = sceneObjectsBlackboard.Get()) sceneObjects->CopyToBlackboard(blackboard);
    if (AssetsBlackboardSettings* assets = AssetsBlackboardSettings::GlobalInstance()) {
        assets->CopyToBlackboard(blackboard);
    } else {
        // The stored objects still go on: a level can run without data assets, not without its scene.
        Engine::Log::Error("AssetsBlackboardSettings is missing from the built-in resources; no data assets are put "
                           "on the blackboard.",
                           this);
    }
    // Saved after the assets, so a stored object replaces a data asset held under the same key.
    SaveAll(storedBehaviours, blackboard);
    SaveAll(storedSerializedBehaviours, blackboard);
    SaveAll(storedComponents, blackboard);
}

void BlackboardPopulator::PopulateBlackboardFromScene(Blackboard& blackboard, const Engine::Scene* scene) {
    // Without a scene the blackboard is left untouched.
    if (!scene) {
        Engine::Log::Error("PopulateBlackboardFromScene was given no scene.", this);
        return;
    }
    // The pointers are used at once and not kept, so they need no references here.
    for (StoredBehaviour* obj : GeneralUtils::FindObjectsOfTypeAll<StoredBehaviour>(*scene)) obj->SaveToBlackboard(blackboard);
    for (StoredSerializedBehaviour* obj : GeneralUtils::FindObjectsOfTypeAll<StoredSerializedBehaviour>(*scene))
        obj->SaveToBlackboard(blackboard);
    for (StoredComponent* obj : GeneralUtils::FindObjectsOfTypeAll<StoredComponent>(*scene))
        obj->SaveToBlackboard(blackboard);
}

}  // namespace Marlow::Plinth::BB
