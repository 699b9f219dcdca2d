#pragma once
// An animation event: at a time of a clip, call a named operation with one argument on the components of
// the animated entity (those implementing AnimationEventReceiver).
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"

namespace Engine {

struct AnimationEventArg {
    enum class Kind { None, String, Int, Float, Asset };
    Kind kind = Kind::None;
    std::string stringParameter;  // String
    int intParameter = 0;         // Int
    float floatParameter = 0;     // Float
    std::string assetPath;        // Asset: a path for Resources

    // The asset argument loaded as a T; null (with the reason logged by Resources) when it is not one.
    template <typename T>
    Ref<T> Asset() const {
        return assetPath.empty() ? Ref<T>() : Resources::Load<T>(assetPath);
    }
};

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;
    AnimationEventArg arg;
};

}  // namespace Engine
