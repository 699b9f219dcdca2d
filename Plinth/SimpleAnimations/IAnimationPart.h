#pragma once
// IAnimationPart: one step of an AnimationSequence. DoAnimation plays it and ends when it is finished.
//
// In content a sequence lists its parts by type name ({"type": "AnimationMove", ...}); parts that move a
// transform name it by child path from the sequence's entity ("Target": "Hand", "" for the entity
// itself), found when the sequence reads them (ResolveTargets).
#include "engine/routines/Routine.h"

namespace Engine {
class JsonReader;
class Transform;
}  // namespace Engine

namespace Marlow::Plinth::SimpleAnimations {

class IAnimationPart {
public:
    virtual ~IAnimationPart() = default;
    virtual Engine::Routine DoAnimation() = 0;

    virtual void Read(const Engine::JsonReader& json) = 0;
    // Finds the parts' targets under `root`; a path that names nothing is an error naming it.
    virtual void ResolveTargets(Engine::Transform* root) { (void)root; }
};

}  // namespace Marlow::Plinth::SimpleAnimations
