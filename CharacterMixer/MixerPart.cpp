/*
 * Finds a part's renderer and root bone below its entity and guards changes to the renderer's
 * materials. InitializeData fills two cached references, from Awake or from a getter that finds
 * its own empty. It branches on PartType, so the type has to be set before the first lookup.
 * SwapSingleMaterial ends in SetMaterials, and both reach the renderer through RequireRenderer.
 */
#include "CharacterMixer/MixerPart.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Marlow::CharacterMixer {

// A rig gets a root bone and no renderer; other types take both from the first renderer found.
// When nothing is found the references stay as they were, so a later getter call searches, and
// logs, again.
void MixerPart::InitializeData() {
    Engine::Entity* entity = GetEntity();
    if (!entity) return;
    if (PartType == MixerPartType::Rig) {
        const auto& children = entity->Children();
        if (children.empty()) {
            Engine::Log::Error(
                "There are no children game objects in this rig mixer part. This means we have no rig. That shouldn't "
                "happen!",
                this);
            return;
        }
        if (children.size() > 1)
            Engine::Log::Error(
                "There are more than one child game objects in this rig mixer part. This means we have more than one "
                "rig. "
                "That shouldn't happen!",
                this);
        // With two children the error is logged and the first one still serves as the root.
        rootBone.Reset(children.front()->GetTransform());
        return;
    }
    const std::vector<Engine::SkinnedMeshRenderer*> renderers =
        entity->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    if (renderers.empty()) {
        Engine::Log::Error("The mixer part " + GetName() + " has no skinned mesh renderer. That shouldn't happen!",
                           this);
        return;
    }
    if (renderers.size() > 1)
        Engine::Log::Error("The mixer part " + GetName() + " has more than one skinned mesh renderer (" +
                               std::to_string(renderers.size()) + "). That shouldn't happen!",
                           this);
    skinMeshRenderer.Reset(renderers.front());
    // Read at the moment of the lookup. While a part is being added this is its own skeleton's
    // bone; Awake runs after MixerCharacter has bound the renderer and so replaces it with the
    // rig's.
    rootBone = renderers.front()->rootBone;
}

Engine::SkinnedMeshRenderer* MixerPart::Renderer() {
    // A rig never gets a renderer from InitializeData, so without this exclusion each call on one
    // would repeat the search in vain.
    if (!skinMeshRenderer && PartType != MixerPartType::Rig) InitializeData();
    return skinMeshRenderer.Get();
}

Engine::Transform* MixerPart::RootBone() {
    if (!rootBone) InitializeData();
    return rootBone.Get();
}

// Turns the null that Renderer may return into an exception for the material methods, which cannot
// go on without one.
Engine::SkinnedMeshRenderer& MixerPart::RequireRenderer() {
    if (Engine::SkinnedMeshRenderer* renderer = Renderer()) return *renderer;
    throw Engine::InvalidOperationError("The mixer part " + GetName() +
                                        " has no skinned mesh renderer, so it has no materials.");
}

const std::vector<std::shared_ptr<Engine::Material>>& MixerPart::Materials() {
    return RequireRenderer().GetMaterials();
}

void MixerPart::SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials) {
    Engine::SkinnedMeshRenderer& renderer = RequireRenderer();
    // Compared before anything is set, so a wrong count leaves the renderer unchanged.
    const std::size_t current = renderer.GetMaterials().size();
    if (materials.size() != current)
        throw Engine::InvalidOperationError("Trying to change the materials on part " + GetName() +
                                            ", which originally has materials of length " + std::to_string(current) +
                                            ", but the provided materials are of length " +
                                            std::to_string(materials.size()) + ". The number of materials must match.");
    renderer.SetMaterials(std::move(materials));
}

void MixerPart::SwapSingleMaterial(std::shared_ptr<Engine::Material> newMaterial, int indexOfMaterialToSwap) {
    // Tested while still signed: the cast below would turn -1 into a huge index and report it as
    // past the end.
    if (indexOfMaterialToSwap < 0)
        throw Engine::InvalidOperationError("Trying to swap a single material on part " + GetName() + " at index " +
                                            std::to_string(indexOfMaterialToSwap) +
                                            ". The index must be 0 or greater.");
    // Works on a copy and sets the whole list back. With three materials, index 2 replaces the
    // last and index 3 throws.
    std::vector<std::shared_ptr<Engine::Material>> materials = Materials();
    if (static_cast<std::size_t>(indexOfMaterialToSwap) >= materials.size())
        throw Engine::InvalidOperationError("Trying to swap a single material on part " + GetName() + " at index " +
                                            std::to_string(indexOfMaterialToSwap) +
                                            ", but the current number of materials is " +
                                            std::to_string(materials.size()) + ".");
    materials[static_cast<std::size_t>(indexOfMaterialToSwap)] = std::move(newMaterial);
    SetMaterials(std::move(materials));
}

}  // namespace Marlow::CharacterMixer
