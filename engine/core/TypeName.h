#pragma once
// Short type names (no namespace, no template arguments' namespaces), as messages and resource paths use.
#include <string>
#include <typeinfo>

namespace Engine {

// "Marlow::Plinth::LevelFlowSettings" -> "LevelFlowSettings"; "Foo<Bar::Baz>" -> "Foo`1".
std::string ShortTypeName(const std::type_info& type);
// The full demangled name, for diagnostics.
std::string FullTypeName(const std::type_info& type);

template <typename T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

// A small integer per type, assigned on first use: a cheap key for hash maps keyed by type.
using TypeId = unsigned;
TypeId NextTypeId();
template <typename T>
TypeId TypeIdOf() {
    static const TypeId id = NextTypeId();
    return id;
}

}  // namespace Engine
