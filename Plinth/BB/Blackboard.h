#pragma once
// Blackboard: shared objects keyed by their exact type, at most one per type. The level controller owns
// one, empties and refills it at every level set-up, and consumers pull collaborators from it by type
// in their InjectFromBB().
//
//   bb.Add(tallyScreen);                              // key: its most-derived type, TallyScreen
//   bb.Get<TallyScreen>();                            // it
//   bb.Get<UIScreen>();                               // null: keys are exact types
//   bb.AddDerived<TallyScreen, UIScreen>(tallyScreen); // now Get<UIScreen>() finds it too
//
// The blackboard does not own what it holds; removing or replacing an entry destroys nothing. It keeps
// each object's liveness handle, so Get returns null for an object destroyed since it was stored.
// Add and Update both end with the key holding the new object; they differ only in what they warn
// about (Add: the key was taken; Update: it was free). Null objects are refused with a warning.
//
// Get is one bounds check and one slot read (slots are indexed by BlackboardKey). Main thread only.
// The blackboard is itself an engine object, so injectables can hold it by Ref.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "Plinth/BB/BlackboardKey.h"

namespace Marlow::Plinth::BB {

class Blackboard : public Engine::Object {
public:
    Blackboard();

    // The object stored under exactly T, or null (none stored, or destroyed since).
    template <typename T>
    T* Get() const {
        const BlackboardKey key = BlackboardKeyOf<T>();
        if (key >= slots.size()) return nullptr;
        const Slot& slot = slots[key];
        if (!slot.handle || !slot.handle->object) return nullptr;
        return static_cast<T*>(slot.pointer);
    }

    // Stores obj under its most-derived runtime type (not T).
    template <typename T>
    void Add(T* obj) {
        static_assert(std::is_base_of_v<Engine::Object, T>, "the blackboard holds engine objects");
        if (!obj) {
            WarnNullAdd();
            return;
        }
        InternalAdd(BlackboardKeyOf(typeid(*obj)), dynamic_cast<void*>(obj), obj);
    }

    // Stores obj under T, a base type (or interface) of TActual.
    template <typename TActual, typename T>
    void AddDerived(TActual* obj) {
        static_assert(std::is_base_of_v<T, TActual>, "TActual must derive from T");
        static_assert(std::is_base_of_v<Engine::Object, TActual>, "the blackboard holds engine objects");
        if (!obj) {
            WarnNullAdd();
            return;
        }
        InternalAdd(BlackboardKeyOf<T>(), static_cast<T*>(obj), obj);
    }

    // Stores obj under its most-derived runtime type; warns when nothing was stored there before.
    template <typename T>
    void Update(T* obj) {
        static_assert(std::is_base_of_v<Engine::Object, T>, "the blackboard holds engine objects");
        if (!obj) {
            WarnNullUpdate();
            return;
        }
        InternalUpdate(BlackboardKeyOf(typeid(*obj)), dynamic_cast<void*>(obj), obj);
    }

    template <typename TActual, typename T>
    void UpdateDerived(TActual* obj) {
        static_assert(std::is_base_of_v<T, TActual>, "TActual must derive from T");
        static_assert(std::is_base_of_v<Engine::Object, TActual>, "the blackboard holds engine objects");
        if (!obj) {
            WarnNullUpdate();
            return;
        }
        InternalUpdate(BlackboardKeyOf<T>(), static_cast<T*>(obj), obj);
    }

    // The same for references; a destroyed object counts as null.
    template <typename T>
    void Add(const Engine::Ref<T>& obj) { Add(obj.Get()); }
    template <typename TActual, typename T>
    void AddDerived(const Engine::Ref<TActual>& obj) { AddDerived<TActual, T>(obj.Get()); }
    template <typename T>
    void Update(const Engine::Ref<T>& obj) { Update(obj.Get()); }
    template <typename TActual, typename T>
    void UpdateDerived(const Engine::Ref<TActual>& obj) { UpdateDerived<TActual, T>(obj.Get()); }

    // Removes every entry. For the blackboard's filler (BlackboardPopulator), at each level set-up.
    void ResetBlackboard();

private:
    struct Slot {
        void* pointer = nullptr;                        // the object as the key's type
        std::shared_ptr<Engine::ObjectHandle> handle;   // null: no entry
    };

    static void WarnNullAdd();
    static void WarnNullUpdate();
    void InternalAdd(BlackboardKey key, void* pointer, const Engine::Object* object);
    void InternalUpdate(BlackboardKey key, void* pointer, const Engine::Object* object);
    bool Contains(BlackboardKey key) const { return key < slots.size() && slots[key].handle; }
    void Store(BlackboardKey key, void* pointer, const Engine::Object* object);

    std::vector<Slot> slots;  // indexed by key
};

}  // namespace Marlow::Plinth::BB
