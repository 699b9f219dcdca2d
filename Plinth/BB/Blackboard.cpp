/*
 * Holds the non-template half of the blackboard: the templates in the header reject null and work
 * out the key and pointer, then InternalAdd or InternalUpdate warns if needed and Store writes the
 * slot.
 */
#include "Plinth/BB/Blackboard.h"

#include "engine/core/Log.h"

namespace Marlow::Plinth::BB {

Blackboard::Blackboard() : Engine::Object("Blackboard") {}

void Blackboard::WarnNullAdd() { Engine::Log::Warning("Trying to add a null object."); }

void Blackboard::WarnNullUpdate() { Engine::Log::Warning("Trying to update with a null object."); }

void Blackboard::InternalAdd(BlackboardKey key, void* pointer, const Engine::Object* object) {
    if (Contains(key))
        Engine::Log::Warning("You are adding a new object of type '" + BlackboardKeyName(key) +
                             "' to the storage while there is another of that type in there");
    Store(key, pointer, object);
}

void Blackboard::InternalUpdate(BlackboardKey key, void* pointer, const Engine::Object* object) {
    if (!Contains(key))
        Engine::Log::Warning("You are updating an object of type '" + BlackboardKeyName(key) +
                             "' to the storage but there is no object that type in there, adding instead");
    Store(key, pointer, object);
}

void Blackboard::Store(BlackboardKey key, void* pointer, const Engine::Object* object) {
    // Key 5 with three slots grows the vector to six; the skipped slots have a null handle and
    // count as empty.
    if (key >= slots.size()) slots.resize(key + 1);
    slots[key].pointer = pointer;
    slots[key].handle = object->Handle();
}

// Keys live in a separate registry, so each type keeps its slot index after this.
void Blackboard::ResetBlackboard() { slots.clear(); }

}  // namespace Marlow::Plinth::BB
