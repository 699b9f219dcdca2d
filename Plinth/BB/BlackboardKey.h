#pragma once
// BlackboardKey: a small dense integer per exact type, the blackboard's slot index.
//
// A type gets its key the first time it is seen, whether by name (BlackboardKeyOf<T>(), what Get uses)
// or at run time (BlackboardKeyOf(typeid(*obj)), what Add uses for an object's most-derived type): both
// ways go through one registry, so they always agree. Registration is thread-safe; the cached
// BlackboardKeyOf<T>() costs a static-guard check after its first call.
#include <string>
#include <typeinfo>

namespace Marlow::Plinth::BB {

using BlackboardKey = unsigned;

BlackboardKey BlackboardKeyOf(const std::type_info& type);

template <typename T>
BlackboardKey BlackboardKeyOf() {
    static const BlackboardKey key = BlackboardKeyOf(typeid(T));
    return key;
}

// The short name (no namespace) of the type behind a key.
const std::string& BlackboardKeyName(BlackboardKey key);

}  // namespace Marlow::Plinth::BB
