#pragma once
// MixerCharacter: a character assembled from parts on one rig. Sits on the character's root entity,
// with the rig part and the other parts below it and one Animator for the whole character.
//
//   auto* girl = root->AddComponent<MixerCharacter>();       // finds the rig, the parts, the animator
//   girl->AddPart(Engine::Resources::Load<Engine::Template>("Mixer/Girl/TopStriped"));
//   girl->SetHair(Engine::Resources::Load<Engine::Template>("Mixer/Girl/HairBun"));   // keeps the old colour
//   girl->SwapPart(skirt, girl->ClothesBottom().front(), false);                       // skirt's own colour
//   StartCoroutine(girl->AnimateRoutine("Wave"));           // ends when the animation has played
//
// Parts come from templates whose root carries a MixerPart over its own copy of the skeleton. Adding a
// part instantiates its template, binds its skinned mesh renderer to the rig's bones by bone name and
// parents it to the character (world placement kept). The template is built without callbacks first,
// so a part of the wrong type is turned away before any of it runs.
//
// Misuse (a null template, a second single part, a rig as a part, a bone the rig lacks, a material
// count that does not fit) throws InvalidOperationError with the message; inconsistent content found
// while reading the character is logged as an error and the operation goes on with what it found.
#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CharacterMixer/MixerAnimationRef.h"
#include "CharacterMixer/MixerPart.h"
#include "CharacterMixer/MixerPartType.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

namespace Marlow::CharacterMixer {

class MixerCharacter : public Engine::Component {
public:
    // Types of which a character holds at most one part.
    static constexpr std::array<MixerPartType, 3> SinglePartTypes{MixerPartType::Body, MixerPartType::Head,
                                                                  MixerPartType::Hair};

    MixerPart* Rig() { return GetSinglePart(MixerPartType::Rig); }
    MixerPart* Body() { return GetSinglePart(MixerPartType::Body); }
    MixerPart* Head() { return GetSinglePart(MixerPartType::Head); }
    MixerPart* Hair() { return GetSinglePart(MixerPartType::Hair); }
    // SwapSinglePart with the materials carried over.
    void SetBody(const Engine::Ref<Engine::Template>& part) { SwapSinglePart(part, true); }
    void SetHead(const Engine::Ref<Engine::Template>& part) { SwapSinglePart(part, true); }
    void SetHair(const Engine::Ref<Engine::Template>& part) { SwapSinglePart(part, true); }
    std::vector<MixerPart*> ClothesTop() { return GetParts(MixerPartType::ClothesTop); }
    std::vector<MixerPart*> ClothesBottom() { return GetParts(MixerPartType::ClothesBottom); }
    std::vector<MixerPart*> ClothesBoth() { return GetParts(MixerPartType::ClothesBoth); }
    std::vector<MixerPart*> operator[](MixerPartType type) { return GetParts(type); }

    // The character's parts of this type in the order they were added (a copy; empty when it has none).
    std::vector<MixerPart*> GetParts(MixerPartType type);
    // The first part of the type or null; more than one is logged as an error.
    MixerPart* GetSinglePart(MixerPartType type);

    MixerPart* AddPart(const Engine::Ref<Engine::Template>& partTemplate);
    // Puts a new part in place of oldPart (none: only adds it); with copyMaterials the new part takes the
    // old part's materials. The old part is hidden at once and destroyed at the end of the frame.
    MixerPart* SwapPart(const Engine::Ref<Engine::Template>& newPartTemplate, MixerPart* oldPart,
                        bool copyMaterials = true);
    // Swaps the character's part of the template's type (or adds one when there is none).
    MixerPart* SwapSinglePart(const Engine::Ref<Engine::Template>& newPart, bool copyMaterials = true);
    void RemoveParts(MixerPartType type);

    void Animate(const MixerAnimationRef& animation) { Animate(animation.Animation()); }
    void Animate(const std::string& trigger);
    // Sets the trigger and ends once the animator's state on layer 0 has played to its end.
    Engine::Routine AnimateRoutine(const MixerAnimationRef& animation) { return AnimateRoutine(animation.Animation()); }
    Engine::Routine AnimateRoutine(std::string trigger);
    Engine::Routine WaitForAnimatorCompletionRoutine();

    Engine::Animator* GetAnimator() const { return animator.Get(); }
    // The rig's transforms by name, as parts are bound to them.
    const std::unordered_map<std::string, Engine::Ref<Engine::Transform>>& BonesWithNames() const {
        return bonesWithNames;
    }

    void Awake() override;

private:
    class PendingPart;

    void InitializeRig();
    void InitializeParts();
    void InitializeAnimator();
    void EnsureRig();
    MixerPart* InstantiateNewPart(PendingPart& pending);
    MixerPart* SwapPendingPart(PendingPart& pending, MixerPart* oldPart, bool copyMaterials);
    void WarnIfNotKnownToFit(const Engine::Template& partTemplate);
    void Bind(Engine::SkinnedMeshRenderer& renderer);
    std::vector<Engine::Ref<MixerPart>>* FindList(MixerPartType type);

    std::unordered_map<std::string, Engine::Ref<Engine::Transform>> bonesWithNames;
    std::map<MixerPartType, std::vector<Engine::Ref<MixerPart>>> parts;
    Engine::Ref<Engine::Animator> animator;
    bool rigInitialized = false;
};

}  // namespace Marlow::CharacterMixer
