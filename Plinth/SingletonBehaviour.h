#pragma once
// SingletonBehaviour<T>: a scene component with at most one live instance per type.
//
//   class SFXManager : public Marlow::Plinth::SingletonBehaviour<SFXManager> {
//   protected:
//       void Awake() override {
//           SingletonBehaviour::Awake();           // the set-up step; call it first
//           if (!IsSingletonInstance()) return;     // a duplicate, already on its way out
//           ...
//       }
//   };
//   SFXManager::CreateIfDoesntExist(true);          // at start-up, under "[PersistentSingletons]"
//   if (SFXManager* sfx = SFXManager::Instance()) sfx->Play(...);
//
// Instance() is the cached component, or else the first one found on an active entity of the loaded
// scenes; it may be null. A second component created while one is live destroys itself (only the
// component; its entity stays). Main thread only.
#include <string>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Marlow::Plinth {

template <typename T>
class SingletonBehaviour : public Engine::Component {
public:
    static constexpr const char* SingletonsRootObject = "[Singletons]";
    static constexpr const char* PersistentSingletonsRootObject = "[PersistentSingletons]";

    static T* Instance() {
        // No application, no scenes to search (e.g. while one is being torn down).
        if (!instance && Engine::Application::TryCurrent()) instance.Reset(Engine::FindObjectOfType<T>());
        return instance.Get();
    }

    // The live instance, or a new TDerived on an entity named "[" + T's short name + "]" under the
    // holder entity, which is made (and, when persistent, kept across scene loads) if none is active.
    template <typename TDerived = T>
    static T* CreateIfDoesntExist(bool isPersistent = false) {
        static_assert(std::is_base_of_v<T, TDerived>, "TDerived must derive from T");
        if (T* existing = Instance()) return existing;
        const std::string holderName = isPersistent ? PersistentSingletonsRootObject : SingletonsRootObject;
        Engine::Entity* holder = Engine::FindEntity(holderName);
        if (!holder) {
            holder = Engine::Entity::Create(holderName);
            if (isPersistent) Engine::Entity::DontDestroyOnLoad(holder);
        }
        Engine::Entity* entity = Engine::Entity::Create("[" + Engine::ShortTypeName<T>() + "]", holder->GetTransform(), true);
        TDerived* created = entity->AddComponent<TDerived>();
        // Inside a scene build Awake waits until the build ends; the new one is the instance already.
        if (!instance) instance.Reset(created);
        return created;
    }

protected:
    SingletonBehaviour() {
        static_assert(std::is_base_of_v<SingletonBehaviour<T>, T>, "T must derive from SingletonBehaviour<T>");
    }

    // The set-up step: keeps the first instance, removes a later one.
    void Awake() override {
        T* current = Instance();
        if (current && current != Self()) {
            // Disabled first, so the duplicate gets no OnEnable, Start or Update before it goes.
            SetEnabled(false);
            Engine::Object::Destroy(this);
            return;
        }
        instance.Reset(Self());
    }

    // False for a duplicate that removed itself in Awake.
    bool IsSingletonInstance() const { return instance.Get() == Self(); }

private:
    T* Self() const { return static_cast<T*>(const_cast<SingletonBehaviour*>(this)); }

    inline static Engine::Ref<T> instance;
};

}  // namespace Marlow::Plinth
