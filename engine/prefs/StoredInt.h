#pragma once
// StoredInt: an int preference that must lie in a range (a level index, a count, a balance). A stored
// value of another kind or outside the range is damaged: its owner must not use it, since a number far
// out of range overflows the arithmetic done on it.
//
//   int paid = Engine::StoredInt::Load("keshkolica_nagradi", 0, 1000000, 0, "no paid reward (0)", this);
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace Engine {

class Object;

class StoredInt {
public:
    StoredInt() = delete;

    // The int, or what is wrong with the stored value (problem is empty exactly when value is set).
    struct Reading {
        std::optional<int> value;
        std::string problem;
    };

    // What a value stored under an int key with the range [min, max] gives. Reads nothing else.
    static Reading Parse(const PrefValue& stored, int min, int max);

    // The int stored under `key` when it is in range; `missing` when the key is missing. A damaged value
    // is kept aside (DamagedPref, with `missingText` naming the default in the error), the key is deleted,
    // and `missing` is returned.
    static int Load(std::string_view key, int min, int max, int missing, std::string_view missingText,
                    const Object* context);
};

}  // namespace Engine
