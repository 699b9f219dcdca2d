#pragma once
// GleamLevelController: the game's level controller. The framework's LevelController drives the phases
// and the series; this class sets each level up (OnSetupLevel):
//   1. the previous level's girl (every child of girlHolder) is destroyed;
//   2. the level, the AlwaysOnScreen, the tray and the board are taken from the blackboard;
//   3. the label reads "LEVEL {0}" with the player's level number;
//   4. the level's girl is loaded through the resource locator and created under girlHolder;
//   5. the tray is reset with the level's hints, 6. the board is built from its layout,
//   7. the girl gets the level's face textures, 8. the girl goes on the blackboard for the phases.
// When created it sets the frame rate to 60, finds girlHolder (the entity tagged "Girl") and sets the
// publisher's SDK up.
//
// OnLevelCompleted is raised with the player's number of the level just completed, after the level
// controller has saved the progress and set the next level up.
//
// A level is played only when its board can be built and won with the scene's tray (see
// LayoutPlayability); others are passed over with an error naming them. When no level can be played,
// the level label is emptied and NoPlayableLevelMessage (a message the scene keeps hidden) is shown.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "Game/Inventory/GleamInventory.h"
#include "Game/Levels/GleamLevel.h"
#include "Trellis/Levels/LevelController.h"

class GirlController;

class GleamLevelController
    : public Marlow::Trellis::Levels::LevelController<GleamLevelController, GleamLevel, GleamInventory> {
public:
    static constexpr const char* GirlTag = "Girl";

    Engine::Event<int> OnLevelCompleted;
    // Shown when no level can be played (optional).
    Engine::Ref<Engine::Entity> NoPlayableLevelMessage;

    void CompleteLevel(bool checkSpecial) override;

    Engine::Transform* GirlHolder() const { return girlHolder.Get(); }
    GleamLevel* CurrentLevel() const { return currentLevel.Get(); }
    bool IsPlayingSpecial() const { return isSpecial; }
    // A change of phase is running (LoadLevel is not for such moments).
    bool IsChangingPhase() const { return isTriggeringLevelPhase; }
    // Remembers the scale the girl's pictures are drawn at in play (call before the tally's cameras).
    void NoteGirlRasterScale();
    // Starts making the pictures of the next level's girl (drawn from its first frame, or when her layers
    // and tools show) at that scale, so the level change does not wait for them. Nothing headless.
    void RasterNextLevelAhead();

protected:
    void Awake() override;
    void OnSetupLevel() override;
    std::string WhyUnplayable(GleamLevel& level) override;
    void OnNoPlayableLevel() override;

private:
    GirlController* CreateGirl(const GleamLevel& level);
    // The first level of a run: for its first five seconds, notes the scale the girl is drawn at and
    // asks for her pictures not shown yet at each new one.
    Engine::Routine RasterGirlAheadOnceDrawn(Engine::Ref<GirlController> girl);
    // The shown picture of the girl now under girlHolder (null: none).
    const Engine::Texture* CurrentGirlPicture() const;

    Engine::Ref<Engine::Transform> girlHolder;
    glm::vec2 girlRasterScale{0.0f};
};
