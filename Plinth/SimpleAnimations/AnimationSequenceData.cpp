/*
 * Keeps the parts of a sequence as JSON and builds new part objects from it on each MakeParts
 * call. RegisterAnimationParts has to run before such data is read, since parts are created by
 * their registered type names.
 */
#include "Plinth/SimpleAnimations/AnimationSequenceData.h"

#include "Plinth/SimpleAnimations/AnimationAddMovement.h"
#include "Plinth/SimpleAnimations/AnimationAddRotation.h"
#include "Plinth/SimpleAnimations/AnimationMove.h"
#include "Plinth/SimpleAnimations/AnimationRotate.h"
#include "Plinth/SimpleAnimations/AnimationWait.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/TypeRegistry.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationSequenceData::Read(const Engine::JsonReader& json) {
    json.Get("PlayOnStart", PlayOnStart);
    json.Get("Loop", Loop);
    // These parts are dropped at the end of Read; building them serves to raise errors in the list
    // early.
    std::vector<std::shared_ptr<IAnimationPart>> check;
    json.GetPolymorphicList("AnimationParts", check);
    // Without the field, parts keeps its initial empty array, and MakeParts gives an empty list.
    if (json.Has("AnimationParts")) parts = json.Field("AnimationParts").Json();
    // File and pointer are kept so that a reader made later in MakeParts still knows where the
    // JSON came from.
    file = json.File();
    pointer = json.Pointer() + "/AnimationParts";
}

std::vector<std::shared_ptr<IAnimationPart>> AnimationSequenceData::MakeParts() const {
    std::vector<std::shared_ptr<IAnimationPart>> made;
    Engine::JsonReader(parts, file, pointer).Read(made);
    return made;
}

void RegisterAnimationParts() {
    Engine::TypeRegistry::Register<AnimationMove, IAnimationPart>("AnimationMove");
    Engine::TypeRegistry::Register<AnimationAddMovement, IAnimationPart>("AnimationAddMovement");
    Engine::TypeRegistry::Register<AnimationRotate, IAnimationPart>("AnimationRotate");
    Engine::TypeRegistry::Register<AnimationAddRotation, IAnimationPart>("AnimationAddRotation");
    Engine::TypeRegistry::Register<AnimationWait, IAnimationPart>("AnimationWait");
    Engine::TypeRegistry::Register<AnimationSequenceData, Engine::DataAsset>("AnimationSequenceData");
}

}  // namespace Marlow::Plinth::SimpleAnimations
