/*
 * Assembles a character from part templates and keeps its bookkeeping: the parts by type, the
 * rig's bones by name and the one animator. Adding and swapping take the same path: a PendingPart
 * builds the template, the type is checked, InstantiateNewPart binds the skin to the rig's bones,
 * and only then is the part kept, listed and parented. A throw before that point destroys the new
 * instance and leaves the character's parts as they were. Parts and bones can be read before
 * Awake, but the animator is looked up in Awake alone.
 */
#include "CharacterMixer/MixerCharacter.h"

#include <algorithm>

#include "CharacterMixer/CharacterMixerSettings.h"
#include "Plinth/AnimatorExtensions.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Marlow::CharacterMixer {

namespace {

constexpr const char* NoAnimator =
    "Character not mixed properly or altered after mixing. It has no animator where it should have 1.";

// Rig is not among SinglePartTypes, so this is false for it; InstantiateNewPart is what turns a
// second rig away.
bool IsSinglePartType(MixerPartType type) {
    return std::find(MixerCharacter::SinglePartTypes.begin(), MixerCharacter::SinglePartTypes.end(), type) !=
           MixerCharacter::SinglePartTypes.end();
}

// The parameters are taken by value because a coroutine keeps such copies in its own frame, where
// they outlive the caller's. The character is resolved when the body runs: if it is gone by then,
// the routine ends without a word, while a missing animator is logged.
Engine::Routine AnimateRoutineOf(Engine::Ref<MixerCharacter> character, std::string trigger, bool setTrigger) {
    MixerCharacter* self = character.Get();
    if (!self) co_return;
    Engine::Animator* animator = self->GetAnimator();
    if (!animator) {
        Engine::Log::Error(NoAnimator, self);
        co_return;
    }
    // Without setTrigger the trigger is unused and the routine only waits on what the animator is
    // already doing.
    if (setTrigger) animator->SetTrigger(trigger);
    co_await Plinth::AnimatorExtensions::WaitForCompletion(animator);
}

}  // namespace

// A part's template built with its callbacks held back, so that its type can be checked before any of
// it runs. Unless kept, it is destroyed again before it ever comes to life; once kept, it comes to life
// when this goes (and with it the construction).
class MixerCharacter::PendingPart {
public:
    explicit PendingPart(const Engine::Ref<Engine::Template>& partTemplate) : source(partTemplate.Get()) {
        root = partTemplate->Build(nullptr);
        part = root->GetComponent<MixerPart>();
        // A constructor that throws never gets its destructor run, so the instance has to be
        // discarded here by hand.
        if (!part) {
            Discard();
            throw Engine::InvalidOperationError("The part template " + partTemplate->Path() +
                                                " has no MixerPart on its root entity.");
        }
    }
    ~PendingPart() { Discard(); }
    PendingPart(const PendingPart&) = delete;
    PendingPart& operator=(const PendingPart&) = delete;

    MixerPart& Part() const { return *part; }
    const Engine::Template& Source() const { return *source; }
    MixerPartType Type() const { return part->PartType; }
    void Keep() { kept = true; }

private:
    // Destroys at once rather than at the end of the frame: the instance must be gone before the
    // construction scope closes, or its callbacks would run. For a kept part this only clears the
    // pointer.
    void Discard() {
        if (!kept && root) Engine::Object::DestroyImmediate(root);
        root = nullptr;
    }

    Engine::ConstructionScope construction;  // declared first: it closes after the discard
    const Engine::Template* source;
    Engine::Entity* root = nullptr;
    MixerPart* part = nullptr;
    bool kept = false;
};

// InitializeRig asks for the rig through GetParts, which already reads the parts, so
// InitializeParts normally finds the map filled and returns.
void MixerCharacter::Awake() {
    InitializeRig();
    InitializeParts();
    InitializeAnimator();
}

// Rebuilds the bone map from nothing, so running it again from Awake after an early EnsureRig is
// harmless to the result. Where two transforms below the rig share a name, the one walked last is
// kept. Without a rig the map stays empty.
void MixerCharacter::InitializeRig() {
    rigInitialized = true;
    bonesWithNames = {};
    MixerPart* rig = Rig();
    if (!rig) return;
    rig->GetEntity()->Walk(
        [this](Engine::Entity* e) {
            bonesWithNames[e->GetName()].Reset(e->GetTransform());
            return true;
        },
        false);
}

// A character built in one go with its parts (inside a scene's construction) is asked for parts before
// its Awake has run.
void MixerCharacter::EnsureRig() {
    if (!rigInitialized) InitializeRig();
}

// Scans the hierarchy only while the map is empty. After that AddPart, the swaps and RemoveParts
// keep it up to date, and a part parented to the character by other means is not noticed. Disabled
// MixerPart components are left out.
void MixerCharacter::InitializeParts() {
    if (!parts.empty()) return;
    GetEntity()->Walk(
        [this](Engine::Entity* e) {
            for (MixerPart* part : e->GetComponents<MixerPart>())
                if (part->IsEnabled()) parts[part->PartType].emplace_back(part);
            return true;
        },
        false);
}

// Takes an animator only when there is exactly one. With none or two, the reference stays empty,
// and Animate and the routines log an error instead of playing.
void MixerCharacter::InitializeAnimator() {
    if (animator) return;
    const std::vector<Engine::Animator*> found = GetEntity()->GetComponentsInChildren<Engine::Animator>();
    if (found.size() == 1) {
        animator.Reset(found.front());
        return;
    }
    Engine::Log::Error("Character not mixed properly or altered after mixing. It has " + std::to_string(found.size()) +
                           " animators where it should have 1.",
                       this);
}

// Uses find because operator[] would add an empty list for a type that is merely asked about. The
// pointer holds until that type's entry is erased from the map.
std::vector<Engine::Ref<MixerPart>>* MixerCharacter::FindList(MixerPartType type) {
    auto it = parts.find(type);
    return it == parts.end() ? nullptr : &it->second;
}

// The stored list may hold references to parts destroyed elsewhere; they are passed over here, not
// removed. With three entries of which one is dead, the caller gets two pointers. As the result is
// separate from the stored list, callers can change that list while looping.
std::vector<MixerPart*> MixerCharacter::GetParts(MixerPartType type) {
    InitializeParts();
    std::vector<MixerPart*> live;
    if (const auto* list = FindList(type))
        for (const auto& part : *list)
            if (MixerPart* p = part.Get(); p && !p->IsDestroyRequested()) live.push_back(p);
    return live;
}

MixerPart* MixerCharacter::GetSinglePart(MixerPartType type) {
    const std::vector<MixerPart*> list = GetParts(type);
    if (list.empty()) return nullptr;
    if (list.size() > 1)
        Engine::Log::Error("Trying to get a single part for type " + MixerPartTypeName(type) + " but there are " +
                               std::to_string(list.size()) +
                               ". This character seems to be mixed improperly or tampered with afterwards.",
                           this);
    return list.front();
}

MixerPart* MixerCharacter::AddPart(const Engine::Ref<Engine::Template>& partTemplate) {
    if (!partTemplate) throw Engine::InvalidOperationError("The part you are trying to add is null.");
    PendingPart pending(partTemplate);
    // The type is known only from the built part, so this check follows the build. Only live parts
    // count: a second Hair throws while the first is alive, whereas a second ClothesTop is added
    // beside the first.
    if (IsSinglePartType(pending.Type()) && !GetParts(pending.Type()).empty())
        throw Engine::InvalidOperationError("You are trying to add part of type " + MixerPartTypeName(pending.Type()) +
                                            " which already exists but is marked as a single part type possible on one "
                                            "character.");
    return InstantiateNewPart(pending);
}

// Only warns: the part goes on to be bound whatever is found here, and a bone missing from the rig
// is what stops it. Having no global settings gives the same warning as having no entry for this
// rig.
void MixerCharacter::WarnIfNotKnownToFit(const Engine::Template& partTemplate) {
    MixerPart* rig = Rig();
    const CharacterMixerSettings* settings = CharacterMixerSettings::GlobalInstance();
    const MixerRigSettings* rigSettings = settings ? settings->GetMixerRigSettingsForRig(rig) : nullptr;
    if (!rigSettings) {
        Engine::Log::Warning("Can't find the rig settings for rig with name " + rig->GetName() +
                                 ". Unfortunatelly, at runtime, the only way settings can be retrieved is by name and "
                                 "someone has renamed the mixer part prefabs after the character has been constructed.",
                             this);
        return;
    }
    // PartsForRig returns a temporary vector, which the range-for keeps alive for the whole loop.
    // A match is the same template object or another one of the same name.
    for (const auto& known : rigSettings->PartsForRig()) {
        const Engine::Template* candidate = known.Get();
        if (candidate && (candidate == &partTemplate || candidate->GetName() == partTemplate.GetName())) return;
    }
    Engine::Log::Warning(
        "Can't verify that the new part will work with the rig. At runtime, the only way this can be checked is by "
        "comparing part names and if the prefab was renamed after the character has been constructed, verification "
        "will "
        "fail to find a candidate.",
        this);
}

// Replaces the renderer's bones with the rig's transforms of the same names. Order and count are
// kept because skin weights refer to bones by index: if Hips is entry 0 and Spine entry 1, the
// rig's Hips and Spine end up at 0 and 1. An empty root bone stays empty, but an empty entry in
// the bone list throws.
void MixerCharacter::Bind(Engine::SkinnedMeshRenderer& renderer) {
    auto mapped = [this](const Engine::Transform* bone) {
        if (!bone) throw Engine::InvalidOperationError("Unable to map bone (none) to target skeleton (rig).");
        auto it = bonesWithNames.find(bone->GetName());
        // The name may be known while its transform has since been destroyed; that counts as
        // missing too.
        if (it == bonesWithNames.end() || !it->second)
            throw Engine::InvalidOperationError("Unable to map bone " + bone->GetName() + " to target skeleton (rig).");
        return it->second;
    };
    // Worked out in full before anything is set: a bone that cannot be mapped leaves the part unbound.
    Engine::Ref<Engine::Transform> root;
    if (renderer.rootBone) root = mapped(renderer.rootBone.Get());
    std::vector<Engine::Ref<Engine::Transform>> bones;
    bones.reserve(renderer.bones.size());
    for (const auto& bone : renderer.bones) bones.push_back(mapped(bone.Get()));
    renderer.rootBone = root;
    renderer.bones = std::move(bones);
}

// The new part's callbacks are still held back while this runs. They come when the caller's
// PendingPart goes out of scope, by which time the part is bound, listed and parented.
MixerPart* MixerCharacter::InstantiateNewPart(PendingPart& pending) {
    if (pending.Type() == MixerPartType::Rig)
        throw Engine::InvalidOperationError("Trying to instantiate a new part " + pending.Source().GetName() +
                                            " of type Rig. This is not allowed.");
    // Looked at before the compatibility check, which needs the rig to find its settings.
    if (!Rig())
        throw Engine::InvalidOperationError(
            "Can't swap part. The rig is missing. This should never happen, something is messing with the mixed "
            "characters.");
    WarnIfNotKnownToFit(pending.Source());
    EnsureRig();

    MixerPart& part = pending.Part();
    // A bone that cannot be mapped throws here, and the unbound instance goes with the pending part:
    // nothing is left behind at the scene's root.
    if (Engine::SkinnedMeshRenderer* renderer = part.Renderer()) Bind(*renderer);
    pending.Keep();
    parts[part.PartType].emplace_back(&part);
    part.GetEntity()->SetParent(GetEntity(), true);
    return &part;
}

MixerPart* MixerCharacter::SwapPart(const Engine::Ref<Engine::Template>& newPartTemplate, MixerPart* oldPart,
                                    bool copyMaterials) {
    if (!newPartTemplate) throw Engine::InvalidOperationError("The part you are trying to swap is null.");
    PendingPart pending(newPartTemplate);
    return SwapPendingPart(pending, oldPart, copyMaterials);
}

// The new part is put in before the old one is touched, so a throw leaves the old part in place.
// The new one goes to the end of its type's list: swapping A for C in [A, B] gives [A, B, C], then
// [B, C].
MixerPart* MixerCharacter::SwapPendingPart(PendingPart& pending, MixerPart* oldPart, bool copyMaterials) {
    if (!Engine::Object::IsAlive(oldPart)) oldPart = nullptr;
    if (oldPart && oldPart->PartType != pending.Type())
        throw Engine::InvalidOperationError("Part type missmatch. Trying to swap a part of type " +
                                            MixerPartTypeName(pending.Type()) + " in place of an old part of type " +
                                            MixerPartTypeName(oldPart->PartType) + ".");
    MixerPart* newPart = InstantiateNewPart(pending);
    if (!oldPart) return newPart;

    Engine::SkinnedMeshRenderer* newRenderer = newPart->Renderer();
    Engine::SkinnedMeshRenderer* oldRenderer = oldPart->Renderer();
    // Goes straight to the renderer, as MixerPart::SetMaterials would throw on a different count.
    // Here it is logged and the old list is set all the same: with 2 old and 3 new materials, the
    // new renderer receives 2.
    if (copyMaterials && newRenderer && oldRenderer) {
        const auto& oldMaterials = oldRenderer->GetMaterials();
        const std::size_t newCount = newRenderer->GetMaterials().size();
        if (newCount != oldMaterials.size())
            Engine::Log::Error("The part you are swapping in " + newPart->GetName() + " has " +
                                   std::to_string(newCount) + " materials but the old part " + oldPart->GetName() +
                                   " has " + std::to_string(oldMaterials.size()) +
                                   " materials. You are doing something wrong.",
                               this);
        newRenderer->SetMaterials(oldMaterials);
    }

    // Destruction waits for the end of the frame, after drawing: hidden now, the old part is not drawn
    // beside the new one.
    oldPart->GetEntity()->SetActive(false);
    Engine::Object::Destroy(oldPart->GetEntity());
    // GetParts passes over destroyed parts anyway; erasing the entry keeps the list from growing
    // with every swap.
    if (auto* list = FindList(oldPart->PartType))
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [oldPart](const Engine::Ref<MixerPart>& p) { return p.RawPointer() == oldPart; }),
                    list->end());
    return newPart;
}

// Goes by how many parts of the type exist now, not by SinglePartTypes: Shoes can be swapped this
// way while there is one or none, and two throw. A rig template gets past this count but is
// refused in InstantiateNewPart.
MixerPart* MixerCharacter::SwapSinglePart(const Engine::Ref<Engine::Template>& newPart, bool copyMaterials) {
    if (!newPart) throw Engine::InvalidOperationError("The part you are trying to swap is null.");
    PendingPart pending(newPart);
    const std::vector<MixerPart*> existing = GetParts(pending.Type());
    if (existing.size() > 1)
        throw Engine::InvalidOperationError(
            "Trying to swap a single part, but there are more than 1 part instantiated of type " +
            MixerPartTypeName(pending.Type()) + ".");
    return SwapPendingPart(pending, existing.empty() ? nullptr : existing.front(), copyMaterials);
}

// Does nothing for a type the character lacks. The rig is refused because the other parts'
// renderers are bound to its bones. Parts are hidden first, as in a swap, since they last until
// the frame ends.
void MixerCharacter::RemoveParts(MixerPartType type) {
    if (type == MixerPartType::Rig)
        throw Engine::InvalidOperationError("Trying to remove all parts of type Rig. This is not allowed.");
    for (MixerPart* part : GetParts(type)) {
        part->GetEntity()->SetActive(false);
        Engine::Object::Destroy(part->GetEntity());
    }
    parts.erase(type);
}

// Unlike the part methods, this does not look for what is missing: before Awake has found the
// animator it logs an error and sets nothing.
void MixerCharacter::Animate(const std::string& trigger) {
    if (!animator) {
        Engine::Log::Error(NoAnimator, this);
        return;
    }
    animator->SetTrigger(trigger);
}

// Not a coroutine itself: it hands a reference to the character to the free function, so no raw
// this is held across the wait.
Engine::Routine MixerCharacter::AnimateRoutine(std::string trigger) {
    return AnimateRoutineOf(Engine::Ref<MixerCharacter>(this), std::move(trigger), true);
}

Engine::Routine MixerCharacter::WaitForAnimatorCompletionRoutine() {
    return AnimateRoutineOf(Engine::Ref<MixerCharacter>(this), {}, false);
}

}  // namespace Marlow::CharacterMixer
