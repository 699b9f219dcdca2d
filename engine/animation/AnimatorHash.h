#pragma once
// The stable hash of parameter and state names (32-bit FNV-1a): the same name gives the same number in
// every run and on every machine, so hashes may be computed once and kept.
#include <string_view>

namespace Engine {

constexpr int AnimatorStringToHash(std::string_view name) {
    unsigned hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace Engine
