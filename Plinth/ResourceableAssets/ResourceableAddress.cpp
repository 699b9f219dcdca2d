/*
 * Builds, prints, hashes and reads addresses made of two object references and a pair flag. The
 * JSON reader turns each path into an object through LoadAddress, then makes a single address or a
 * pair of the results.
 */
#include "Plinth/ResourceableAssets/ResourceableAddress.h"

#include <functional>

#include "engine/assets/Resources.h"
#include "Plinth/ObjectDescription.h"

namespace Marlow::Plinth::ResourceableAssets {

ResourceableAddress ResourceableAddress::Pair(ResourceableAddressObject* firstAddress,
                                              ResourceableAddressObject* secondAddress) {
    ResourceableAddress pair(firstAddress);
    pair.second.Reset(secondAddress);
    // Keeps the pair (A, null) distinct from the single address A, and makes IsNull false even
    // when both halves are null.
    pair.isPair = true;
    return pair;
}

std::string ResourceableAddress::ToString() const {
    if (isPair) return "(" + DescribeObject(first.Get()) + ", " + DescribeObject(second.Get()) + ")";
    return DescribeObject(first.Get());
}

std::size_t ResourceableAddress::Hash() const {
    const std::size_t a = std::hash<const void*>()(first.RawPointer());
    const std::size_t b = std::hash<const void*>()(second.RawPointer());
    // Uses the same three fields as operator==, so equal addresses hash alike. Shifting only a
    // makes the mix depend on order, so (A, B) and (B, A) generally differ.
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2)) ^ (isPair ? 1u : 0u);
}

}  // namespace Marlow::Plinth::ResourceableAssets

namespace {

using Marlow::Plinth::ResourceableAssets::ResourceableAddressObject;

ResourceableAddressObject* LoadAddress(const Engine::JsonReader& node) {
    if (node.IsNull()) return nullptr;
    if (!node.Json().is_string()) node.Fail("an address path");
    const std::string& path = node.Json().get_ref<const std::string&>();
    // A path that does not resolve is no address; Load has logged why.
    return path.empty() ? nullptr : Engine::Resources::Load<ResourceableAddressObject>(path).Get();
}

}  // namespace

void Engine::JsonValue<Marlow::Plinth::ResourceableAssets::ResourceableAddress>::Read(
    const Engine::JsonReader& node, Marlow::Plinth::ResourceableAssets::ResourceableAddress& out) {
    using Marlow::Plinth::ResourceableAssets::ResourceableAddress;
    if (node.IsArray()) {
        if (node.Size() != 2) node.Fail("a pair of two address paths");
        out = ResourceableAddress::Pair(LoadAddress(node.Element(0)), LoadAddress(node.Element(1)));
        return;
    }
    // Checked ahead of LoadAddress so that the failure names every accepted form, not just a path.
    if (!node.IsNull() && !node.Json().is_string()) node.Fail("an address path, a pair of address paths or null");
    out = ResourceableAddress(LoadAddress(node));
}
