#pragma once
// GirlController: the girl the player makes over. On the root of a girl template (GirlTemplates.h),
// beside her three animators and her GirlSFXPlayer:
//   master  receives the match triggers ("Wax" ... "Tiara", the TileType names) and "WinPose";
//   rig     the body and face (idle motion, poses, the makeovers' results), triggered by the master's events;
//   tools   the makeover tools shown with her, triggered by the master's events.
//
// Life of a match: PlayMatchAnimation(type) sets AnimationPlaying and the master's trigger; the master's
// clip calls back through animation events (SetTriggerOnRig, SetTriggerOnTools, PlaySound on the
// GirlSFXPlayer) and ends with "AnimationEnded", which clears AnimationPlaying and raises OnAnimationDone.
// A type the master has no trigger for is logged as an error and ends by itself at the next frame, so the
// board is never left locked.
//
// The animators and renderers are set by the template builder (Setup); methods that need an animator
// throw MissingReferenceError naming it when it is missing.
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "Game/Girl/GirlRenderers.h"
#include "Game/Girl/GirlTextures.h"
#include "Game/Tiles/TileType.h"

class GirlController : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    // True from the start of a match animation until it reports its end.
    bool AnimationPlaying = false;
    // Raised when a match animation ends.
    Engine::Event<> OnAnimationDone;

    // Authored on the template.
    void Setup(Engine::Ref<Engine::Animator> master, Engine::Ref<Engine::Animator> rig,
               Engine::Ref<Engine::Animator> tools, const GirlRenderers& slotRenderers);
    const Engine::Ref<Engine::Animator>& MasterAnimator() const { return masterAnimator; }
    const Engine::Ref<Engine::Animator>& RigAnimator() const { return rigAnimator; }
    const Engine::Ref<Engine::Animator>& ToolsAnimator() const { return toolsAnimator; }
    const GirlRenderers& Renderers() const { return renderers; }

    // Starts making the pictures of every layer and tool, shown or not, at `scale` (RenderService::
    // RasterScale of a girl's picture: all share her frame), so none waits for its raster when it shows.
    void RasterPicturesAhead(glm::vec2 scale) const;
    // A picture of hers that is drawn (for the scale her pictures are drawn at); null when none is.
    const Engine::Texture* ShownPicture() const;
    // Called by the play phase on a match: starts the makeover of that tool.
    void PlayMatchAnimation(TileType type);
    // Called by the tally with 0, 1 or 2: strikes that win pose.
    void PlayWinAnimation(int i);
    // Called from animation events: no win pose (-1).
    void ResetWinAnimation();
    // Called from an animation event at the end of every match animation.
    void AnimationEnded();
    // Called from animation events: set a trigger on the rig or the tools controller.
    void SetTriggerOnRig(const std::string& triggerName);
    void SetTriggerOnTools(const std::string& triggerName);
    // Called by the level set-up: each slot with a renderer and a texture gets that texture on its own
    // material instance; other slots are left as they are.
    void SetupTextures(const GirlTextures& textures);

    bool OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) override;

private:
    Engine::Animator& Require(const Engine::Ref<Engine::Animator>& animator, const char* which) const;
    Engine::Routine EndSkippedAnimationRoutine();

    // The master's "WinPose" parameter, by hash.
    const int WinPose = Engine::Animator::StringToHash("WinPose");

    Engine::Ref<Engine::Animator> masterAnimator;
    Engine::Ref<Engine::Animator> rigAnimator;
    Engine::Ref<Engine::Animator> toolsAnimator;
    GirlRenderers renderers;
};
