/*
 * Takes tiles into the slots, judges the tray once it is full, and steps through the level's
 * hints. Each arrival starts a routine that replaces the one before, so a single routine is left
 * to judge when the last slot fills. A match raises its event and empties the tray at once; a
 * rejection keeps the tray full until its tiles have had time to get home. The next hint waits for
 * the girl's animation to end, not for the match itself.
 */
#include "Game/Result/ResultController.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Errors.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "Game/Tiles/HapticSettings.h"
#include "Game/Tiles/SoundsSettings.h"
#include "Game/Tiles/TilesSettings.h"

namespace {

// Pauses of the judgement, in seconds: before a match, before and after the rejection sound.
constexpr float MatchPause = 0.15f;
constexpr float RejectPause = 0.25f;
// A rejection shows itself in the pause after its sound: the tray and its tiles swing sideways, done
// before the tiles jump back, and the tiles are tinted until they are home.
constexpr float RejectShakeDuration = 0.2f;
constexpr glm::vec3 RejectShake{0.18f, 0.0f, 0.0f};
constexpr int RejectShakeVibrato = 3;
constexpr Engine::Color RejectTint{1.0f, 0.55f, 0.55f, 1.0f};

}  // namespace

void ResultController::Reset(std::vector<TileType> levelHints) {
    // A level may be set up while the tray is filling or judging (one chosen from the debug menu): the
    // judgement stops, and the tiles the tray still holds go back to the pool, so none of the old
    // level's tiles reaches the new board. Tiles already sent back belong to the board again.
    StopAllCoroutines();
    addTileRoutine = {};
    // A shake cut short leaves the tray where it rests.
    Engine::Tweens::KillTweensOf(GetTransform(), true);
    Engine::ObjectPool& pool = Engine::ObjectPool::Current();
    // Starts after the tiles already sent home: with three tiles and one returned, only indices 1
    // and 2 are despawned. Starting at 0 would take a tile away from the board.
    for (std::size_t k = returnedTiles; k < resultTiles.size(); ++k)
        if (GameTile* tile = resultTiles[k].Get()) pool.Despawn(tile->GetEntity());
    ClearTray();
    hints = std::move(levelHints);
    // SetupNextHint counts up before it reads, so -1 makes the first hint index 0.
    matchesMade = -1;
    SetupNextHint(0.0f);
}

void ResultController::AddResultTile(GameTile* tile) {
    if (!tile) throw Engine::ArgumentError("tile");
    // The tray stays full through its pauses and the whole return, so this also turns away tiles
    // that arrive during a judgement.
    if (IsFull()) return;
    // Entered before its jump starts, so IsFull counts tiles still in the air.
    resultTiles.emplace_back(tile);
    // The jump the stopped routine waited for goes on; only the latest arrival judges the tray.
    if (addTileRoutine) StopCoroutine(addTileRoutine);
    addTileRoutine = StartCoroutine(HandleTileAdd(Engine::Ref<GameTile>(tile)));
}

Engine::Routine ResultController::HandleTileAdd(Engine::Ref<GameTile> gameTile) {
    // The tile was added just before this routine started, so its slot is the last index: the
    // third tile goes to slot 2.
    const std::size_t slot = resultTiles.size() - 1;
    Engine::Transform* target = TilePositions[slot].Get();
    if (!target)
        throw Engine::MissingReferenceError("ResultController '" + GetEntity()->GetName() + "' has no transform for slot " +
                                            std::to_string(slot) + " in TilePositions.");
    if (GameTile* tile = gameTile.Get()) {
        Engine::Tween jump = tile->JumpToResults(target->position());
        // A later arrival stops the routine during this wait, so only the newest tile's routine
        // gets to the judgement below.
        co_await jump;
    }

    const std::size_t count = resultTiles.size();
    if (count != TilePositions.size()) co_return;

    // If the front tile is gone, Empty stands in, and the test below fails on the dead reference:
    // a tray with a lost tile is rejected, never matched.
    const TileType first = resultTiles.front() ? resultTiles.front()->Type : TileType::Empty;
    const bool allSame = std::all_of(resultTiles.begin(), resultTiles.end(),
                                     [first](const Engine::Ref<GameTile>& t) { return t && t->Type == first; });
    if (allSame) {
        co_await Engine::WaitForSeconds(MatchPause);
        Match(first);
        co_return;
    }

    // The last arrival goes home first. From here on an index no longer names a slot, and
    // returnedTiles counts along this reversed order.
    std::reverse(resultTiles.begin(), resultTiles.end());
    co_await Engine::WaitForSeconds(RejectPause);
    SoundsSettings::Play(&SoundsSettings::Error);
    ShowRejection();
    co_await Engine::WaitForSeconds(RejectPause);

    const TilesSettings& settings = TilesSettings::RequireGlobalInstance();
    for (std::size_t k = 0; k < count; ++k) {
        GameTile* tile = resultTiles[k].Get();
        if (!tile) continue;
        // Jumps are staggered by index: with a delay of 0.1 the tiles wait 0, 0.1 and 0.2 seconds.
        tile->JumpToBase(settings.ReturnAnimationDelay() * static_cast<float>(k));
        // Counted before the event is raised, so listeners already find this tile marked as the
        // board's.
        returnedTiles = k + 1;
        OnTileReturned.Invoke(tile);
    }
    // Missing tiles are skipped without being counted, so the total is settled here.
    returnedTiles = count;
    // Covers the stagger and one return: three tiles with a delay of 0.1 and a duration of 0.4
    // wait 0.7 seconds. Clearing earlier would let new tiles in while the old ones are still
    // leaving.
    co_await Engine::WaitForSeconds(settings.ReturnAnimationDelay() * static_cast<float>(count) +
                                    settings.ReturnAnimationDuration());
    ClearTray();
}

void ResultController::ShowRejection() {
    Engine::Tweens::PunchPosition(GetTransform(), RejectShake, RejectShakeDuration, RejectShakeVibrato, 1.0f)
        .SetEase(Engine::Ease::Linear);
    for (const Engine::Ref<GameTile>& tile : resultTiles)
        if (GameTile* live = tile.Get()) live->ShowRejected(RejectTint, RejectShake, RejectShakeDuration, RejectShakeVibrato);
}

void ResultController::ClearTray() {
    resultTiles.clear();
    returnedTiles = 0;
}

void ResultController::Match(TileType matched) {
    for (const Engine::Ref<GameTile>& tile : resultTiles)
        if (GameTile* live = tile.Get()) live->Poof();
    SoundsSettings::Play(&SoundsSettings::Merge);
    if (Engine::ParticleSystem* particles = matchParticles.Get()) particles->Play();
    // Hides the hint at once but keeps its picture, as no new sprite is given.
    FadeHints(0.0f, 0.0f, 0.0f, nullptr);
    HapticSettings::PoofHaptic().Play();
    // Raised before the tray is cleared, so listeners can still read the matched tiles, and a tile
    // they add now is ignored.
    OnTilesMatched.Invoke(matched);
    ClearTray();
}

void ResultController::SetupNextHint(float duration) {
    if (!ShowHints) return;
    ++matchesMade;
    // With two hints, the calls after a reset show index 0, then 1; the third makes the counter 2
    // and shows nothing. The cast keeps the comparison signed.
    if (matchesMade >= static_cast<int>(hints.size())) return;
    const TileType type = hints[static_cast<std::size_t>(matchesMade)];
    const TilesSettings& settings = TilesSettings::RequireGlobalInstance();
    // Pictures differ in placement from type to type, so the sprites are laid out before the new
    // one fades in.
    SetHintSpritesTransforms(GetTileTemplateSpriteRenderer(type));
    FadeHints(settings.HintFadeInAlpha(), duration, 0.0f, settings.GetTileSprite(type));
}

void ResultController::OnGirlAnimationDone() { SetupNextHint(TilesSettings::RequireGlobalInstance().HintFadeInDuration()); }

void ResultController::FadeHints(float value, float time, float delay, const Engine::Ref<Engine::Sprite>& spriteToChange) {
    if (!ShowHints) return;
    for (const Engine::Ref<Engine::SpriteRenderer>& hint : hintSprites) {
        Engine::SpriteRenderer* renderer = hint.Get();
        if (!renderer) continue;
        if (spriteToChange) renderer->sprite = spriteToChange;
        Engine::Tweens::KillTweensOf(renderer);
        Engine::Tweens::Fade(renderer, value, time).SetDelay(delay);
    }
}

Engine::Entity* ResultController::ReferenceHolder() {
    if (Engine::Entity* holder = referenceHolder.Get()) return holder;
    Engine::Entity* holder = Engine::Entity::Create("[Tile template references]", GetTransform());
    // Switched off before any instance is placed under it, so the reference tiles are never seen
    // in play.
    holder->SetActive(false);
    referenceHolder.Reset(holder);
    return holder;
}

Engine::SpriteRenderer* ResultController::GetTileTemplateSpriteRenderer(TileType type) {
    // The first lookup adds an empty entry, filled below and reused by later hints of this type.
    // If instantiation fails it stays empty, and the next call tries again.
    Engine::Ref<GameTile>& reference = templateReferences[type];
    if (!reference) {
        const Engine::Ref<Engine::Template> tileTemplate = TilesSettings::RequireGlobalInstance().GetTileTemplate(type);
        reference.Reset(Engine::Instantiate<GameTile>(tileTemplate, ReferenceHolder()->GetTransform()));
        if (!reference) return nullptr;
    }
    return reference->SpriteRenderer.Get();
}

void ResultController::SetHintSpritesTransforms(const Engine::SpriteRenderer* reference) {
    // Without a reference the sprites keep the layout of the previous hint.
    if (!reference) return;
    const Engine::Transform* from = reference->GetTransform();
    for (const Engine::Ref<Engine::SpriteRenderer>& hint : hintSprites) {
        Engine::SpriteRenderer* renderer = hint.Get();
        if (!renderer) continue;
        renderer->flipX = reference->flipX;
        renderer->flipY = reference->flipY;
        Engine::Transform* to = renderer->GetTransform();
        // Height is zeroed on purpose: only x and z come from the template, so the hint stays
        // level with its own parent.
        to->localPosition = {from->localPosition.x, 0.0f, from->localPosition.z};
        to->localRotation = from->localRotation;
        to->localScale = from->localScale;
    }
}
