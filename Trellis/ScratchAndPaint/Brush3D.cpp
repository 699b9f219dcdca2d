/*
 * Places props, then moves them between two states: unrevealed, wearing the shared preview
 * material, and revealed, wearing its opaque copy. Setup fills the three telegraph lists, Show
 * moves an entry to the painted lists, and ResetBrush moves it back; the lists of one state stay
 * the same length, so an index means the same prop in each. Paint and PaintAll both reveal through
 * Show. Because the preview material is shared, one tween on it pulses the unrevealed props
 * together.
 */
#include "Trellis/ScratchAndPaint/Brush3D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"

namespace Marlow::Trellis::ScratchAndPaint {

namespace {

// The prop's picture: its first renderer that is not a particle system (its sparkles have their own).
Engine::Renderer* RendererOf(Engine::Entity* prop) {
    if (!prop) return nullptr;
    for (Engine::Renderer* renderer : prop->GetComponentsInChildren<Engine::Renderer>(true))
        if (renderer->kind != Engine::Renderer::Kind::Particles) return renderer;
    return nullptr;
}

// The entry joins the end of the other list and later ones in the old list shift down by one,
// which is why callers loop from the last index to the first.
template <typename T>
void MoveEntry(std::vector<T>& from, std::vector<T>& to, int i) {
    to.push_back(from[i]);
    from.erase(from.begin() + i);
}

}  // namespace

void Brush3D::SetOpacity(Engine::Material& material, float opacity) {
    material.SetFloat(OpacityProperty, opacity);
    material.color.a = opacity;
}

void Brush3D::Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                    const Engine::Ref<Engine::Template>& prop, bool telegraph) {
    // The pulse is stopped first, as its callbacks hold the old preview material and would keep
    // changing it.
    telegraphTween.Kill();
    telegraphMaterial.reset();
    Clean();
    if (!prop) {
        Engine::Log::Error("Brush3D '" + GetName() + "' has no prop template to place.", this);
        return;
    }
    if (positions.size() != normals.size())
        Engine::Log::Warning("Brush3D '" + GetName() + "': " + std::to_string(positions.size()) + " positions but " +
                                 std::to_string(normals.size()) + " normals; only the pairs are placed.",
                             this);
    const std::size_t count = std::min(positions.size(), normals.size());
    Engine::Transform* model = MeshTransform.Get();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 position = model ? model->TransformPoint(positions[i]) : positions[i];
        glm::vec3 normal = model ? model->TransformDirection(normals[i]) : normals[i];
        Engine::Entity* instance = Engine::Instantiate(prop, PropsTransform.Get());
        if (!instance) continue;
        Engine::Transform* t = instance->GetTransform();
        // A normal with squared length of 1e-12 or less (length 1e-6) has no usable direction, so
        // the prop then keeps the rotation it was made with.
        t->SetPosition(position);
        // Faces out of the surface: looks at the point one normal away from where it stands.
        if (glm::dot(normal, normal) > 1e-12f) t->LookAt(position + glm::normalize(normal));
        // An entry goes into each list even when the collider or particle system is missing; a
        // null reference keeps the indices matched.
        telegraphObjects.emplace_back(instance);
        telegraphColliders.emplace_back(instance->GetComponentInChildren<Engine::Collider>(true));
        telegraphParticles.emplace_back(instance->GetComponentInChildren<Engine::ParticleSystem>(true));
        if (!telegraphColliders.back())
            Engine::Log::Warning("Prop '" + prop->Path() + "' has no collider; the brush cannot reveal it.", this);
        Engine::Renderer* renderer = RendererOf(instance);
        if (!renderer) continue;
        if (!telegraphMaterial) {
            // front() needs at least one material, hence the GetMaterial call for a renderer that
            // has none. The first prop with a renderer supplies the preview material for the rest.
            if (renderer->sharedMaterials().empty()) renderer->GetMaterial();
            telegraphMaterial = renderer->sharedMaterials().front();
            paintMaterial = telegraphMaterial->Clone();
            SetOpacity(*paintMaterial, 1.0f);
        } else {
            renderer->SetSharedMaterial(telegraphMaterial);
        }
    }
    if (!telegraphMaterial) return;
    if (!telegraph) {
        SetOpacity(*telegraphMaterial, 0.0f);
        return;
    }
    SetOpacity(*telegraphMaterial, ScratchAndPaintSettings::RequireGlobalInstance().MinTelegraphOpacity());
    StartPulse();
}

void Brush3D::StartPulse() {
    const ScratchAndPaintSettings& s = ScratchAndPaintSettings::RequireGlobalInstance();
    // The callbacks share ownership of the material, so it stays alive as long as they do, even
    // after telegraphMaterial is reset. One round waits, rises to the maximum and falls back to
    // the minimum: with a delay of 1 and a loop time of 0.5 it lasts 2.
    std::shared_ptr<Engine::Material> material = telegraphMaterial;
    auto get = [material] { return material->GetFloat(OpacityProperty); };
    auto set = [material](float v) { SetOpacity(*material, v); };
    telegraphTween = Engine::Tweens::Sequence()
                         .AppendInterval(s.TelegraphLoopDelay())
                         .Append(Engine::Tweens::To(get, set, s.MaxTelegraphOpacity(), s.TelegraphLoopTime()))
                         .Append(Engine::Tweens::To(get, set, s.MinTelegraphOpacity(), s.TelegraphLoopTime()))
                         .SetLoops(-1)
                         .SetTarget(this);
}

void Brush3D::Paint(const glm::vec3& position) {
    const float radius = ScratchAndPaintSettings::RequireGlobalInstance().PaintErrorRadius();
    for (int i = static_cast<int>(telegraphObjects.size()) - 1; i >= 0; --i) {
        Engine::Collider* collider = telegraphColliders[i].Get();
        // A prop without an enabled collider cannot be reached here; PaintAll still reveals it.
        if (!collider || !collider->IsEnabled()) continue;
        if (glm::distance(collider->ClosestPoint(position), position) < radius) Show(i);
    }
}

void Brush3D::PaintAll() {
    for (int i = static_cast<int>(telegraphObjects.size()) - 1; i >= 0; --i) Show(i);
}

void Brush3D::Show(int i) {
    if (i < 0 || i >= static_cast<int>(telegraphObjects.size())) return;
    if (Engine::Entity* prop = telegraphObjects[i].Get()) {
        if (Engine::Renderer* renderer = RendererOf(prop); renderer && paintMaterial) renderer->SetSharedMaterial(paintMaterial);
        // SpawnSpeed scales durations, so a larger value makes a slower pop: at 1 the three steps
        // take 0.2 + 0.1 + 0.117 = 0.417.
        const float speed = ScratchAndPaintSettings::RequireGlobalInstance().SpawnSpeed();
        Engine::Transform* t = prop->GetTransform();
        // A scale tween still running on this transform would fight the new one.
        Engine::Tweens::KillTweensOf(t);
        t->localScale = glm::vec3(0.5f);
        Engine::Tweens::Sequence()
            .Append(Engine::Tweens::Scale(t, 1.2f, speed * 0.2f))
            .Append(Engine::Tweens::Scale(t, 0.8f, speed * 0.1f))
            .Append(Engine::Tweens::Scale(t, 1.0f, speed * 0.117f))
            .SetTarget(t);
        if (Engine::ParticleSystem* particles = telegraphParticles[i].Get()) particles->Play();
    }
    // The entry moves even when its prop is gone, so the lists stay in step.
    MoveEntry(telegraphObjects, paintedObjects, i);
    MoveEntry(telegraphColliders, paintedColliders, i);
    MoveEntry(telegraphParticles, paintedParticles, i);
}

void Brush3D::Clean() {
    for (const Engine::Ref<Engine::Entity>& prop : telegraphObjects)
        if (prop) Engine::Object::Destroy(prop.Get());
    telegraphObjects.clear();
    telegraphColliders.clear();
    telegraphParticles.clear();
}

void Brush3D::ResetBrush() {
    for (int i = static_cast<int>(paintedObjects.size()) - 1; i >= 0; --i) {
        if (Engine::Entity* prop = paintedObjects[i].Get()) {
            // The prop rejoins the shared preview, so it shows the pulse's current opacity at
            // once.
            if (Engine::Renderer* renderer = RendererOf(prop); renderer && telegraphMaterial)
                renderer->SetSharedMaterial(telegraphMaterial);
            // The pop is over: a preview stands at its full size.
            Engine::Tweens::KillTweensOf(prop->GetTransform());
            prop->GetTransform()->localScale = glm::vec3(1.0f);
        }
        if (Engine::ParticleSystem* particles = paintedParticles[i].Get()) particles->Stop();
        MoveEntry(paintedObjects, telegraphObjects, i);
        MoveEntry(paintedColliders, telegraphColliders, i);
        MoveEntry(paintedParticles, telegraphParticles, i);
    }
}

// The pulse repeats without end, so it is stopped along with the component.
void Brush3D::OnDestroy() { telegraphTween.Kill(); }

}  // namespace Marlow::Trellis::ScratchAndPaint
