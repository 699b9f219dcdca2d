/*
 * Null and destroyed objects both read "null"; that test comes first because typeid(*object) needs
 * a live object.
 */
#include "Plinth/ObjectDescription.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Marlow::Plinth {

std::string DescribeObject(const Engine::Object* object) {
    if (!Engine::Object::IsAlive(object)) return "null";
    return object->GetName() + " (" + Engine::ShortTypeName(typeid(*object)) + ")";
}

}  // namespace Marlow::Plinth
