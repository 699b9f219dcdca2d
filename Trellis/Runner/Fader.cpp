/*
 * Fades an entity out and makes it untouchable. Fade walks the renderers on the entity and below,
 * switches each material that has the colour property to transparent drawing and starts a tween on
 * its colour. The colliders are switched off in the same call, without waiting for the tweens.
 */
#include "Trellis/Runner/Fader.h"

#include <algorithm>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::Runner {

namespace {

// The engine's blend factors for source alpha and one minus source alpha.
constexpr int BlendSrcAlpha = 5;
constexpr int BlendOneMinusSrcAlpha = 10;

void SetIfPresent(Engine::Material& material, const char* property, int value) {
    if (material.HasProperty(property)) material.SetInt(property, value);
}

void MakeTransparent(Engine::Material& material) {
    // Transparent objects are drawn after the opaque ones, so the background is already there to
    // blend with.
    material.renderQueue = Engine::RenderQueue::Transparent;
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetOverrideTag("RenderType", "Transparent");
    material.SetShaderPassEnabled("ShadowCaster", false);
    // Together the two factors give source * alpha + background * (1 - alpha): at alpha 0.25 a
    // quarter of the object shows over three quarters of the background.
    SetIfPresent(material, "_SrcBlend", BlendSrcAlpha);
    SetIfPresent(material, "_DstBlend", BlendOneMinusSrcAlpha);
    // With depth writing on, the nearly invisible object could still hide what is drawn behind it
    // later.
    SetIfPresent(material, "_ZWrite", 0);
}

}  // namespace

void Fader::Fade(Engine::Entity* entity) {
    if (!Engine::Object::IsAlive(entity)) return;
    const float duration = std::max(FadeTime, 0.0f);
    for (Engine::Renderer* renderer : entity->GetComponentsInChildren<Engine::Renderer>()) {
        for (const std::shared_ptr<Engine::Material>& material : renderer->GetMaterials()) {
            // Checked before MakeTransparent, so a material that cannot fade also keeps its opaque
            // drawing.
            if (!material || !material->HasProperty(MaterialColorName)) continue;
            MakeTransparent(*material);
            // The tween holds the material and is killed with the renderer, its target.
            Engine::Tweens::Fade([material, name = MaterialColorName] { return material->GetColor(name); },
                                 [material, name = MaterialColorName](Engine::Color c) { material->SetColor(name, c); },
                                 0.0f, duration)
                .SetTarget(renderer);
        }
    }
    // Runs even when no material could fade, so the object stops colliding in either case.
    for (Engine::Collider* collider : entity->GetComponentsInChildren<Engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace Marlow::Trellis::Runner
