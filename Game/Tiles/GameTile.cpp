/*
 * Runs a tile's movements as tweens and starts the matching sounds and haptics from them. A tile
 * jumps to the tray, and from there it either shows a rejection and jumps home or shrinks away
 * into the pool. The way home relies on SetBaseLocalPosition having been called once the board
 * placed the tile, and the tint is undone with the colour stored in Awake.
 */
#include "Game/Tiles/GameTile.h"

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "Game/Tiles/HapticSettings.h"
#include "Game/Tiles/SoundsSettings.h"
#include "Game/Tiles/TilesSettings.h"

void GameTile::Awake() {
    if (Engine::SpriteRenderer* renderer = SpriteRenderer.Get()) pictureColor = renderer->color;
}

void GameTile::OnSpawned() {
    // A tile given back mid-rejection (a level set up then) is reused untinted.
    if (Engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->color = pictureColor;
}

void GameTile::SetBaseLocalPosition() { localBasePos = GetTransform()->localPosition; }

Engine::Tween GameTile::JumpToResults(glm::vec3 position) {
    const TilesSettings& settings = TilesSettings::RequireGlobalInstance();
    HapticSettings::SelectHaptic().Play();
    return Engine::Tweens::Jump(GetTransform(), position, settings.SelectJumpHeight(), 1,
                                settings.SelectAnimationDuration(), false)
        .SetEase(settings.SelectAnimationEase())
        .OnComplete([] {
            // The callback captures nothing of the tile, so it does not depend on the tile still
            // existing.
            SoundsSettings::Play(&SoundsSettings::TileLand);
            HapticSettings::DropHaptic().Play();
        });
}

void GameTile::ShowRejected(Engine::Color tint, glm::vec3 shake, float duration, int vibrato) {
    if (Engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        Engine::Tweens::KillTweensOf(renderer);
        // The tint is reached in the first 30 percent of the shake, 0.15 s of 0.5 s, and stays
        // until JumpToBase or a new spawn.
        Engine::Tweens::ColorTo(renderer, tint, duration * 0.3f);
    }
    // Linear, as the tray's own shake is, so the two swing together.
    Engine::Tweens::PunchPosition(GetTransform(), shake, duration, vibrato, 1.0f).SetEase(Engine::Ease::Linear);
}

void GameTile::JumpToBase(float delay) {
    const TilesSettings& settings = TilesSettings::RequireGlobalInstance();
    if (Engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        // Ends a tint still under way, which would otherwise compete with the fade back for the
        // same colour.
        Engine::Tweens::KillTweensOf(renderer);
        Engine::Tweens::ColorTo(renderer, pictureColor, settings.ReturnAnimationDuration()).SetDelay(delay);
    }
    // Timed for the middle of the jump: a 0.4 s jump delayed by 0.2 s sounds at 0.4 s and lands at
    // 0.6 s.
    Engine::Tweens::DelayedCall(
        settings.ReturnAnimationDuration() * 0.5f + delay, [] { SoundsSettings::Play(&SoundsSettings::Swoosh); },
        /*ignoreTimeScale*/ true);
    Engine::Tweens::LocalJump(GetTransform(), localBasePos, settings.ReturnJumpHeight(), 1,
                              settings.ReturnAnimationDuration(), false)
        .SetEase(settings.ReturnAnimationEase())
        .SetDelay(delay)
        .OnComplete([] { HapticSettings::ReturnHaptic().Play(); });
}

void GameTile::Poof() {
    const TilesSettings& settings = TilesSettings::RequireGlobalInstance();
    // Held as a Ref and looked up again when the tween ends, so an entity gone by then is not
    // despawned.
    Engine::Ref<Engine::Entity> self(GetEntity());
    Engine::Tweens::Scale(GetTransform(), glm::vec3(0.0f), settings.PoofAnimationDuration())
        .SetEase(settings.PoofAnimationEase())
        .OnComplete([self] {
            if (Engine::Entity* entity = self.Get()) Engine::ObjectPool::Current().Despawn(entity);
        });
}
