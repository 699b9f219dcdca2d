#pragma once
// ResultController: the result tray. Tiles taken from the board jump into its slots one after another;
// once every slot is filled the tray is judged: all of one type is a match (the tiles vanish, the match
// particles play, OnTilesMatched is raised for the girl), anything else is rejected as a whole (with
// the error sound the tray and its tiles shake and the tiles are tinted; then they jump back to their
// columns, last arrival first, each raising OnTileReturned). Beside it a hint
// shows the type the level suggests collecting next; the hint list advances by one after every match,
// whatever was matched.
//
// The slots (TilePositions), hint sprites and particles are set in the scene; the slot count is both
// the tray's capacity and the number of equal tiles that make a match. Timing comes from the global
// TilesSettings, sounds and haptics from SoundsSettings and HapticSettings.
#include <map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "Game/Tiles/GameTile.h"
#include "Game/Tiles/TileType.h"
#include "Plinth/BB/StoredBehaviour.h"

class ResultController : public Marlow::Plinth::BB::StoredBehaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::ParticleSystem> matchParticles;             // played on every match
    std::vector<Engine::Ref<Engine::Transform>> TilePositions;     // the slots, in slot order
    std::vector<Engine::Ref<Engine::SpriteRenderer>> hintSprites;  // together show the current hint
    // When false no hint is ever shown and the hint list does not advance.
    bool ShowHints = true;

    // Raised on a match with the matched type.
    Engine::Event<TileType> OnTilesMatched;
    // Raised once for each tile sent back to the board.
    Engine::Event<GameTile*> OnTileReturned;

    // A new level: its hint list, an empty tray, and its first hint shown at once. A judgement still
    // running is stopped and the tiles still held go back to the pool.
    void Reset(std::vector<TileType> levelHints);
    // A tile taken from the board enters the next slot; a full tray ignores it. Only the arrival routine
    // of the latest tile judges the tray.
    void AddResultTile(GameTile* tile);
    bool IsFull() const { return resultTiles.size() == TilePositions.size(); }

    // Shows the next hint of the list, fading in over `duration` seconds; past the end shows none.
    void SetupNextHint(float duration);
    // The girl's makeover ended: the next hint fades in.
    void OnGirlAnimationDone();
    // Tweens every hint sprite's alpha to `value` over `time` after `delay`, first giving them
    // `spriteToChange` when there is one. A fade still running on a hint sprite is stopped first, so the
    // latest fade always wins.
    void FadeHints(float value, float time, float delay = 0.0f,
                   const Engine::Ref<Engine::Sprite>& spriteToChange = nullptr);
    // The SpriteRenderer of the type's tile template (global TilesSettings), from a reference instance
    // the tray keeps hidden; null when the template has none.
    Engine::SpriteRenderer* GetTileTemplateSpriteRenderer(TileType type);
    // Lays the hint sprites out like the picture inside a tile template (flips, local x and z, rotation,
    // scale), at their own height.
    void SetHintSpritesTransforms(const Engine::SpriteRenderer* reference);

    // In order of arrival; slot j holds tile j.
    const std::vector<Engine::Ref<GameTile>>& ResultTiles() const { return resultTiles; }
    // Index into the hint list of the hint on show; -1 before the first.
    int MatchesMade() const { return matchesMade; }
    const std::vector<TileType>& Hints() const { return hints; }

private:
    // The arrival routine of one tile: its jump, then the judgement when it filled the tray.
    Engine::Routine HandleTileAdd(Engine::Ref<GameTile> gameTile);
    void Match(TileType matched);
    // The tray and its tiles shake, and the tiles are tinted, while the rejection's sound plays.
    void ShowRejection();
    void ClearTray();
    Engine::Entity* ReferenceHolder();

    std::vector<TileType> hints;
    std::vector<Engine::Ref<GameTile>> resultTiles;
    // How many of resultTiles a rejection has already sent back to the board.
    std::size_t returnedTiles = 0;
    int matchesMade = -1;
    Engine::RoutineHandle addTileRoutine;
    // Hidden instances of tile templates, read by GetTileTemplateSpriteRenderer.
    Engine::Ref<Engine::Entity> referenceHolder;
    std::map<TileType, Engine::Ref<GameTile>> templateReferences;
};
