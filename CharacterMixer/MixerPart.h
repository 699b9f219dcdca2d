#pragma once
// MixerPart: the root component of one part of a mixed character: the rig (the skeleton, under the
// part's one child entity) or a skinned part (hair, body, clothes...) drawn by the one skinned mesh
// renderer on its entity or below.
//
//   Engine::Templates::Register("Mixer/Girl/HairBob", [](Engine::Transform* parent) {
//       Engine::Entity* root = Engine::Entity::Create("HairBob", parent);
//       root->AddComponent<MixerPart>()->PartType = MixerPartType::Hair;
//       ...  // its own copy of the skeleton and a SkinnedMeshRenderer bound to it
//       return root;
//   });
//
// The renderer and the root bone are found when the part is created, and again on first use while
// they are missing (a part still being built has had no callbacks yet).
#include <memory>
#include <vector>

#include "CharacterMixer/MixerPartType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Marlow::CharacterMixer {

class MixerPart : public Engine::Component {
public:
    MixerPartType PartType = MixerPartType::Hair;

    // The part's skinned mesh renderer; null for a rig, or when the part has none (logged).
    Engine::SkinnedMeshRenderer* Renderer();
    Engine::Transform* RootBone();

    // The renderer's own materials (copied from the shared ones on first use, so changing them changes
    // this part only). A part without a renderer throws InvalidOperationError.
    const std::vector<std::shared_ptr<Engine::Material>>& Materials();
    // Takes these as the renderer's materials; their number must be the current one.
    void SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials);
    void SwapSingleMaterial(std::shared_ptr<Engine::Material> newMaterial, int indexOfMaterialToSwap);

    // Finds the renderer and the root bone; inconsistent content is logged and what was found is kept.
    void InitializeData();

    void Awake() override { InitializeData(); }

private:
    Engine::SkinnedMeshRenderer& RequireRenderer();

    Engine::Ref<Engine::SkinnedMeshRenderer> skinMeshRenderer;
    Engine::Ref<Engine::Transform> rootBone;
};

}  // namespace Marlow::CharacterMixer
