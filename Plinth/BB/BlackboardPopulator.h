#pragma once
// BlackboardPopulator: fills a blackboard with everything the content declares, at every level set-up.
//
// Made once at start-up (CreateIfDoesntExist(true): it survives scene loads) unless one was placed in
// the first scene. When it is created it collects the StoredBehaviours, StoredSerializedBehaviours and
// StoredComponents of the active scene, inactive ones included; the lists are never refreshed, so
// objects that appear later reach the blackboard through Add or PopulateBlackboardFromScene.
//
// InitializeBlackboard(bb), in order, each step with Add (so the last writer of a type wins, with a
// warning):
//   1. empty bb;
//   2. the scene objects of sceneObjectsBlackboard, when set;
//   3. the data assets of AssetsBlackboardSettings;
//   4. every StoredBehaviour, then every StoredSerializedBehaviour, then every StoredComponent.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/SceneObjectsBlackboard.h"
#include "Plinth/BB/StoredBehaviour.h"
#include "Plinth/BB/StoredComponent.h"
#include "Plinth/BB/StoredSerializedBehaviour.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::BB {

class BlackboardPopulator : public SingletonBehaviour<BlackboardPopulator> {
public:
    // Authored when the populator is placed in a scene by hand; a populator made at start-up has none.
    Engine::Ref<SceneObjectsBlackboard> sceneObjectsBlackboard;

    void InitializeBlackboard(Blackboard& blackboard);
    // Adds the stored objects of one scene (found now, inactive ones included) without emptying first.
    void PopulateBlackboardFromScene(Blackboard& blackboard, const Engine::Scene* scene);

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<StoredBehaviour>> storedBehaviours;
    std::vector<Engine::Ref<StoredSerializedBehaviour>> storedSerializedBehaviours;
    std::vector<Engine::Ref<StoredComponent>> storedComponents;
};

}  // namespace Marlow::Plinth::BB
