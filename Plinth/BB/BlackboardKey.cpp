#include "Plinth/BB/BlackboardKey.h"

#include <deque>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeName.h"

namespace Marlow::Plinth::BB {

namespace {

// Type information, filled as types are first seen; never shrinks.
struct KeyRegistry {
    std::mutex mutex;
    std::unordered_map<std::type_index, BlackboardKey> keys;
    std::deque<std::string> names;  // by key; a deque keeps returned references valid
};

KeyRegistry& Registry() {
    static KeyRegistry registry;
    return registry;
}

}  // namespace

BlackboardKey BlackboardKeyOf(const std::type_info& type) {
    KeyRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto [it, added] = registry.keys.try_emplace(std::type_index(type), static_cast<BlackboardKey>(registry.names.size()));
    if (added) registry.names.push_back(Engine::ShortTypeName(type));
    return it->second;
}

const std::string& BlackboardKeyName(BlackboardKey key) {
    KeyRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    return registry.names.at(key);
}

}  // namespace Marlow::Plinth::BB
