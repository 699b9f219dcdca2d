/*
 * Resolves the asset of a sound event to a clip and passes it to the sound-effect manager. A
 * missing clip is logged and skipped, while a missing manager throws.
 */
#include "Game/Girl/GirlSFXPlayer.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Plinth/SFX/SFXManager.h"

using Marlow::Plinth::SFX::SFXClip;
using Marlow::Plinth::SFX::SFXManager;

void GirlSFXPlayer::PlaySound(const Engine::Ref<SFXClip>& clip) {
    SFXManager* manager = SFXManager::Instance();
    if (!manager) throw Engine::MissingReferenceError("GirlSFXPlayer on '" + GetName() + "': there is no SFXManager to play sounds.");
    manager->PlaySFX(clip);
}

bool GirlSFXPlayer::OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) {
    // Leaves other names, such as "AnimationEnded", to GirlController.
    if (function != "PlaySound") return false;
    Engine::Ref<SFXClip> clip = arg.Asset<SFXClip>();
    if (!clip) {
        Engine::Log::Error("GirlSFXPlayer on '" + GetName() + "': the PlaySound event names '" + arg.assetPath +
                               "', which is no SFXClip; nothing is played.",
                           this);
        // Still true, since the event was meant for this receiver even though nothing could be
        // played.
        return true;
    }
    PlaySound(clip);
    return true;
}
