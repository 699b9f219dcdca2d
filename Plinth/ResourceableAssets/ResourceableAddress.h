#pragma once
// ResourceableAddress: what a resourceable asset is registered under and looked up by. It is none, one
// address object (compared by identity), or an ordered pair of two (compared by value: the same two
// objects in the same order), so a pair made anew finds the registered one.
//
// JSON: an address path ("Data/Girls/LenaAddress"), a pair of paths (["Data/A", "Data/B"]), or null.
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/assets/JsonReader.h"
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceableAddress {
public:
    ResourceableAddress() = default;
    // A single address; null (or destroyed) makes none.
    ResourceableAddress(ResourceableAddressObject* address) : first(address) {}
    template <typename A, typename = std::enable_if_t<std::is_base_of_v<ResourceableAddressObject, A>>>
    ResourceableAddress(const Engine::Ref<A>& address) : first(address) {}

    static ResourceableAddress Pair(ResourceableAddressObject* firstAddress, ResourceableAddressObject* secondAddress);

    // No address at all (the C# null).
    bool IsNull() const { return !isPair && !first; }
    bool IsPair() const { return isPair; }

    friend bool operator==(const ResourceableAddress& a, const ResourceableAddress& b) {
        return a.isPair == b.isPair && a.first.RawPointer() == b.first.RawPointer() &&
               a.second.RawPointer() == b.second.RawPointer();
    }

    // "Lena (ResourceableAddressObject)", "(A (…), B (…))" or "null", for messages.
    std::string ToString() const;
    std::size_t Hash() const;

private:
    Engine::Ref<ResourceableAddressObject> first;
    Engine::Ref<ResourceableAddressObject> second;  // pairs only
    bool isPair = false;
};

struct ResourceableAddressHash {
    std::size_t operator()(const ResourceableAddress& address) const { return address.Hash(); }
};

}  // namespace Marlow::Plinth::ResourceableAssets

template <>
struct Engine::JsonValue<Marlow::Plinth::ResourceableAssets::ResourceableAddress> {
    static void Read(const Engine::JsonReader& node, Marlow::Plinth::ResourceableAssets::ResourceableAddress& out);
};
