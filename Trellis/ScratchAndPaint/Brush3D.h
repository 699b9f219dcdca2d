#pragma once
// Brush3D: reveals props placed on a model's surface as the brush passes near them. Setup places one prop
// per surface point, all sharing a preview material whose "_Opacity" either pulses (telegraph) or is 0
// (invisible until revealed); a brush position closer than the settings' paintErrorRadius to a prop's
// collider reveals it with a little pop, its particles and a fully opaque copy of that material.
//
// The props' shader reads "_Opacity"; for the engine's renderers it is also the material colour's alpha,
// so the preview shows as it pulses.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace Marlow::Trellis::ScratchAndPaint {

class Brush3D : public Engine::Component {
public:
    static constexpr const char* OpacityProperty = "_Opacity";

    // The model the positions are given in (its local space); null: they are world positions.
    Engine::Ref<Engine::Transform> MeshTransform;
    // Where the props are made.
    Engine::Ref<Engine::Transform> PropsTransform;

    // Props not yet revealed, each with its collider and particles (either may be missing), index by index.
    std::vector<Engine::Ref<Engine::Entity>> telegraphObjects;
    std::vector<Engine::Ref<Engine::Collider>> telegraphColliders;
    std::vector<Engine::Ref<Engine::ParticleSystem>> telegraphParticles;
    // Props revealed, likewise.
    std::vector<Engine::Ref<Engine::Entity>> paintedObjects;
    std::vector<Engine::Ref<Engine::Collider>> paintedColliders;
    std::vector<Engine::Ref<Engine::ParticleSystem>> paintedParticles;

    Engine::Tween telegraphTween;
    std::shared_ptr<Engine::Material> telegraphMaterial;  // the preview, shared by every unrevealed prop
    std::shared_ptr<Engine::Material> paintMaterial;      // its copy at full opacity, for revealed props

    // Places a prop at each position (model space), turned to face out along its normal.
    void Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
               const Engine::Ref<Engine::Template>& prop, bool telegraph);
    // Reveals every unrevealed prop within paintErrorRadius of the world position.
    void Paint(const glm::vec3& position);
    void PaintAll();
    // Destroys the props not yet revealed.
    void Clean();
    // Every revealed prop goes back to its preview.
    void ResetBrush();
    void Show(int i);

    static void SetOpacity(Engine::Material& material, float opacity);

    void OnDestroy() override;

private:
    void StartPulse();
};

}  // namespace Marlow::Trellis::ScratchAndPaint
