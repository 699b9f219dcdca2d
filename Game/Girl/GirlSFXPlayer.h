#pragma once
// GirlSFXPlayer: plays the sounds of the girl's animations. On the girl template's root, beside her
// animators; clips call it with a "PlaySound" event whose asset argument is an SFXClip:
//   {"time": 0.8, "function": "PlaySound", "asset": "SFX/MakeoverWax"}
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Plinth/SFX/SFXClip.h"

class GirlSFXPlayer : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    // Plays the clip through the sound-effect manager's channels, at no position. Throws
    // MissingReferenceError when there is no SFXManager.
    void PlaySound(const Engine::Ref<Marlow::Plinth::SFX::SFXClip>& clip);

    bool OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) override;
};
