/*
 * Drives the girl's three animators and reports when a match animation is over. Calls from the
 * game set parameters on the master; its clips come back through OnAnimationEvent, which forwards
 * triggers to the rig and tools or ends the match. AnimationPlaying and OnAnimationDone carry that
 * end to the rest of the game. Setup has to run before the methods that use an animator or a slot
 * renderer.
 */
#include "Game/Girl/GirlController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"

void GirlController::Setup(Engine::Ref<Engine::Animator> master, Engine::Ref<Engine::Animator> rig,
                           Engine::Ref<Engine::Animator> tools, const GirlRenderers& slotRenderers) {
    masterAnimator = std::move(master);
    rigAnimator = std::move(rig);
    toolsAnimator = std::move(tools);
    renderers = slotRenderers;
}

Engine::Animator& GirlController::Require(const Engine::Ref<Engine::Animator>& animator, const char* which) const {
    if (!animator)
        throw Engine::MissingReferenceError("GirlController on '" + GetName() + "' has no " + which + " animator.");
    return *animator.Get();
}

void GirlController::PlayMatchAnimation(TileType type) {
    Engine::Animator& master = Require(masterAnimator, "master");
    const std::string trigger = TileTypeName(type);
    // Set only after Require, which may throw, so a missing master leaves the flag as it was.
    AnimationPlaying = true;
    if (!master.HasParameter(Engine::Animator::StringToHash(trigger))) {
        // No animation would ever report its end and the board would stay locked.
        Engine::Log::Error("GirlController on '" + GetName() + "': the master controller has no trigger '" + trigger +
                               "'; the match animation is skipped.",
                           this);
        // Ending a frame later keeps OnAnimationDone from being raised inside this call, before
        // the caller has finished with it.
        StartCoroutine(EndSkippedAnimationRoutine());
        return;
    }
    master.SetTrigger(trigger);
}

Engine::Routine GirlController::EndSkippedAnimationRoutine() {
    co_await Engine::NextFrame();
    AnimationEnded();
}

// An integer parameter keeps its value, unlike a trigger, so the pose number stays until
// ResetWinAnimation writes -1.
void GirlController::PlayWinAnimation(int i) { Require(masterAnimator, "master").SetInteger(WinPose, i); }

void GirlController::ResetWinAnimation() { Require(masterAnimator, "master").SetInteger(WinPose, -1); }

void GirlController::AnimationEnded() {
    // Cleared before the event is raised: a listener that starts the next match animation at once
    // sets the flag to true, and clearing it afterwards would lose that.
    AnimationPlaying = false;
    OnAnimationDone.Invoke();
}

void GirlController::SetTriggerOnRig(const std::string& triggerName) {
    Require(rigAnimator, "rig").SetTrigger(triggerName);
}

void GirlController::SetTriggerOnTools(const std::string& triggerName) {
    Require(toolsAnimator, "tools").SetTrigger(triggerName);
}

namespace {
// The material's texture wins over the sprite's because SetupTextures puts the level's pictures on
// the material. The result is borrowed and may be null.
const Engine::Texture* DrawnTexture(const Engine::SpriteRenderer& renderer) {
    if (const Engine::Material* material = renderer.sharedMaterial(); material && material->mainTexture)
        return material->mainTexture.Get();
    const Engine::Sprite* sprite = renderer.sprite.Get();
    return sprite ? sprite->texture() : nullptr;
}
}  // namespace

void GirlController::RasterPicturesAhead(glm::vec2 scale) const {
    Engine::RenderService& render = Engine::RenderService::Of();
    for (const Engine::SpriteRenderer* renderer : GetEntity()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (const Engine::Texture* texture = DrawnTexture(*renderer)) render.RasterAhead(*texture, scale);
}

const Engine::Texture* GirlController::ShownPicture() const {
    // Zero alpha counts as not drawn, and the first renderer that passes and has a texture decides
    // the result.
    for (const Engine::SpriteRenderer* renderer : GetEntity()->GetComponentsInChildren<Engine::SpriteRenderer>())
        if (renderer->IsEnabled() && renderer->color.a > 0.0f)
            if (const Engine::Texture* texture = DrawnTexture(*renderer)) return texture;
    return nullptr;
}

void GirlController::SetupTextures(const GirlTextures& textures) {
    for (GirlSlot slot : AllGirlSlots) {
        Engine::Renderer* renderer = renderers[slot].Get();
        // Both checks come before GetMaterial, so a slot lacking either part keeps its material
        // untouched.
        if (!renderer) continue;
        const Engine::Ref<Engine::Texture>& texture = textures[slot];
        if (!texture) continue;
        renderer->GetMaterial()->mainTexture = texture;
    }
}

bool GirlController::OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) {
    if (function == "AnimationEnded") {
        AnimationEnded();
    } else if (function == "ResetWinAnimation") {
        ResetWinAnimation();
    } else if (function == "SetTriggerOnRig") {
        SetTriggerOnRig(arg.stringParameter);
    } else if (function == "SetTriggerOnTools") {
        SetTriggerOnTools(arg.stringParameter);
    } else {
        // False marks the name as not handled here, as with "PlaySound", which GirlSFXPlayer
        // takes.
        return false;
    }
    return true;
}
