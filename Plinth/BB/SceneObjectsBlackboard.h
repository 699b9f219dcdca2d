#pragma once
// SceneObjectsBlackboard: a scene's map from type to component, copied onto the blackboard at every
// level set-up.
//
//   sceneObjects->SetSceneObject<UIScreen>(tallyEntity->GetComponent<TallyScreen>());
//
// For each entry (type K, component C), in the order the entries were first set, the first component
// of type K on C's entity goes on the blackboard, keyed by its own runtime type: K only chooses which
// component of the entity is stored. An entity without a K logs an error and the others go on.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB {

class SceneObjectsBlackboard : public Engine::Component {
public:
    // Sets the component stored for K; setting K again replaces its component.
    template <typename K>
    void SetSceneObject(Engine::Component* component) {
        static_assert(std::is_base_of_v<Engine::Component, K>, "scene objects are components");
        SetEntry(SceneObject{std::type_index(typeid(K)), &Engine::ShortTypeName<K>(),
                             [](const Engine::Entity& e) -> Engine::Component* { return e.GetComponent<K>(); },
                             Engine::Ref<Engine::Component>(component)});
    }

    void CopyToBlackboard(Blackboard& blackboard) const;

private:
    struct SceneObject {
        std::type_index type;
        const std::string* typeName;
        Engine::Component* (*firstOn)(const Engine::Entity&);  // the entity's first component of the type
        Engine::Ref<Engine::Component> component;
    };
    void SetEntry(SceneObject entry);

    std::vector<SceneObject> sceneObjects;  // one per type
};

}  // namespace Marlow::Plinth::BB
