/*
 * Sets up each level around the girl, the tray and the board, and prepares girl pictures ahead of
 * need. OnSetupLevel clears the girl holder, takes its partners from the blackboard, fills them
 * from the level and puts the new girl on the blackboard. The scale at which a girl is drawn is
 * remembered in girlRasterScale, which later serves to make the next girl's pictures before she
 * appears. Until a scale is known, a coroutine watches the first girl and asks once she has been
 * drawn.
 */
#include "Game/LevelController/GleamLevelController.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/assets/Template.h"
#include "engine/sdk/PublisherSdk.h"
#include "Game/Girl/GirlAsset.h"
#include "Game/Girl/GirlController.h"
#include "Game/Levels/LayoutPlayability.h"
#include "Game/Phases/RequireInjected.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/TilesController.h"
#include "Game/UI/AlwaysOnScreen.h"
#include "Game/UI/TallyScreen.h"
#include "Plinth/ResourceableAssets/Resourceables.h"
#include "Trellis/Levels/LevelFlowSettings.h"

namespace {

// Searches the scenes in order and keeps the first match. Entities already marked for destruction
// are passed over, so a dying holder is not picked.
Engine::Entity* FindTagged(const std::string& tag) {
    Engine::Entity* found = nullptr;
    for (Engine::Scene* scene : Engine::Application::Current().Scenes().AllScenes()) {
        scene->Walk([&](Engine::Entity* e) {
            if (found) return false;
            if (!e->IsDestroyRequested() && e->CompareTag(tag)) found = e;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// Turns a missing blackboard entry into an exception naming it, so the set-up stops there instead
// of going on with a null.
template <typename T>
T& RequireOnBB(T* found, const char* what) {
    if (found) return *found;
    throw Engine::MissingReferenceError(std::string("The level set-up found no ") + what + " on the blackboard.");
}

}  // namespace

void GleamLevelController::Awake() {
    LevelController::Awake();
    // A duplicate controller stops here, leaving the frame rate, the girl holder and the
    // publisher's SDK to the real instance.
    if (!IsSingletonInstance()) return;
    Engine::Application& app = Engine::Application::Current();
    app.SetTargetFrameRate(60);
    if (Engine::Entity* holder = FindTagged(GirlTag))
        girlHolder.Reset(holder->GetTransform());
    else
        Engine::Log::Error("No entity is tagged \"Girl\": the levels' girls have nowhere to stand.", this);
    app.GetService<Engine::PublisherSdk>().Setup();
}

const Engine::Texture* GleamLevelController::CurrentGirlPicture() const {
    Engine::Transform* holder = girlHolder.Get();
    if (!holder) return nullptr;
    // Right after a level change the old girl may still be a child until the frame ends. She is
    // already inactive, so the active check passes her over.
    for (int i = 0; i < holder->childCount(); ++i)
        if (auto* girl = holder->GetChild(i)->GetEntity()->GetComponent<GirlController>())
            if (girl->GetEntity()->activeInHierarchy()) return girl->ShownPicture();
    return nullptr;
}

void GleamLevelController::NoteGirlRasterScale() {
    if (const Engine::Texture* picture = CurrentGirlPicture()) {
        const glm::vec2 scale = Engine::RenderService::Of().RasterScale(*picture);
        // A scale of zero leaves the last usable one in place.
        if (scale.x > 0.0f) girlRasterScale = scale;
    }
}

void GleamLevelController::RasterNextLevelAhead() {
    if (Engine::RenderService::Of().Backend().IsHeadless() || girlRasterScale.x <= 0.0f) return;
    auto* settings = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance();
    Marlow::Trellis::Levels::LevelSeries* series = settings ? settings->GetLevelSeries() : nullptr;
    if (!series || series->LevelCount() == 0) return;
    // The cast gives null for a level of another type, and then nothing is made ahead.
    auto* next = dynamic_cast<GleamLevel*>(series->GetLevel(series->GetGlobalNextLevelIndex(GetCurrentGlobalLevelIndex())));
    if (!next) return;
    Engine::Ref<GirlAsset> asset = Marlow::Plinth::ResourceableAssets::Resourceables::Load<GirlAsset>(next->GirlAsset.Get());
    if (!asset || !asset->GirlController) return;  // the level's set-up reports it
    // Built where nothing sees it (never woken), only to read what she will draw; gone at the frame's end.
    Engine::Entity* shelf = Engine::Entity::Create("Next girl", static_cast<Engine::Transform*>(nullptr));
    // Must come before the girl is instantiated: under an inactive parent she is not woken.
    shelf->SetActive(false);
    if (Engine::Entity* built = Engine::Instantiate(asset->GirlController, shelf->GetTransform(), false))
        if (auto* girl = built->GetComponent<GirlController>()) {
            // The level's textures go on first, so that the pictures made ahead are the ones this
            // level shows and not the template's own.
            girl->SetupTextures(next->GirlTextures);
            girl->RasterPicturesAhead(girlRasterScale);
        }
    Engine::Object::Destroy(shelf);
}

void GleamLevelController::OnSetupLevel() {
    // 1. The previous level's girl.
    if (Engine::Transform* holder = girlHolder.Get()) {
        // Counts down so that the indices still to visit stay valid even if a child leaves the
        // holder.
        for (int i = holder->childCount() - 1; i >= 0; --i) {
            Engine::Entity* child = holder->GetChild(i)->GetEntity();
            child->SetActive(false);  // gone from view and from events at once; destroyed at the frame's end
            Engine::Object::Destroy(child);
        }
    }
    // 2.
    GleamLevel& level = RequireOnBB(blackboard->Get<GleamLevel>(), "GleamLevel");
    // All the required partners are fetched before the tray or board is touched, so a missing one
    // leaves both as they were; the old girl is already on her way out by then.
    AlwaysOnScreen& alwaysOnScreen = RequireOnBB(blackboard->Get<AlwaysOnScreen>(), "AlwaysOnScreen");
    ResultController& tray = RequireOnBB(blackboard->Get<ResultController>(), "ResultController");
    TilesController& board = RequireOnBB(blackboard->Get<TilesController>(), "TilesController");
    // 3.
    if (Engine::UI::Text* label = alwaysOnScreen.LevelText.Get())
        label->text = fmt::format("LEVEL {0}", GleamInventory::Instance()->ReadLastCompletedUserViewableLevelNumber());
    // 4.
    GirlController* girl = CreateGirl(level);
    // 5, 6.
    tray.Reset(level.Hints);
    board.Init(level.TilesData);
    // 7, 8.
    if (girl) {
        girl->SetupTextures(level.GirlTextures);
        // Her layers and tools not shown yet (the rest was asked for at the last tally). The first level
        // of a run has no scale yet: it is read once she has been drawn.
        if (girlRasterScale.x > 0.0f)
            girl->RasterPicturesAhead(girlRasterScale);
        else if (!Engine::RenderService::Of().Backend().IsHeadless())
            StartCoroutine(RasterGirlAheadOnceDrawn(Engine::Ref<GirlController>(girl)));
        blackboard->Add(girl);
    }
    // 9. The tally's pictures, made while the level is played: its opening frames waited for them.
    if (TallyScreen* tally = blackboard->Get<TallyScreen>()) tally->RasterPicturesAhead();
}

// An empty string means the level can be played. The board's own objection to the layout comes
// first; only a layout it accepts is checked against the number of tile positions in the tray.
std::string GleamLevelController::WhyUnplayable(GleamLevel& level) {
    TilesController* board = blackboard->Get<TilesController>();
    ResultController* tray = blackboard->Get<ResultController>();
    if (!board || !tray) return {};  // the set-up names what is missing
    std::string problem = board->LayoutProblem(level.TilesData);
    if (problem.empty()) problem = LayoutPlayability::WhyNot(level.TilesData, tray->TilePositions.size());
    return problem;
}

void GleamLevelController::OnNoPlayableLevel() {
    // Also called before any level set-up filled the blackboard.
    if (AlwaysOnScreen* hud = Engine::FindObjectOfType<AlwaysOnScreen>())
        if (Engine::UI::Text* label = hud->LevelText.Get()) label->text.clear();
    if (Engine::Entity* message = NoPlayableLevelMessage.Get()) message->SetActive(true);
}

Engine::Routine GleamLevelController::RasterGirlAheadOnceDrawn(Engine::Ref<GirlController> girl) {
    // The level's opening camera move changes her scale after her first frames: each new scale asks
    // again (what was made ahead at an old one and not drawn yet is made again at the new one).
    glm::vec2 asked{0.0f};
    // 300 frames are five seconds at the target rate of 60, and longer when frames come slower.
    for (int frame = 0; frame < 300; ++frame) {
        co_await Engine::NextFrame();
        // Looked up again after every wait, because a level change can destroy her in between; the
        // coroutine then ends.
        GirlController* shown = girl.Get();
        if (!shown) co_return;
        NoteGirlRasterScale();
        // Asks once per change of scale: if it reads 1.0, 1.0, 1.2 on three frames, the first and
        // third ask and the second does not.
        if (girlRasterScale.x > 0.0f && girlRasterScale != asked) {
            asked = girlRasterScale;
            shown->RasterPicturesAhead(asked);
        }
    }
}

// Returns null when the asset does not load, has no template, or its template has no
// GirlController. Each case is logged and OnSetupLevel carries on without a girl.
GirlController* GleamLevelController::CreateGirl(const GleamLevel& level) {
    Engine::Ref<GirlAsset> asset =
        Marlow::Plinth::ResourceableAssets::Resourceables::Load<GirlAsset>(level.GirlAsset.Get());
    if (!asset || !asset->GirlController) {
        Engine::Log::Error("The level '" + level.GetName() + "' has no loadable girl; it is played without one.", this);
        return nullptr;
    }
    auto* girl = Engine::Instantiate<GirlController>(asset->GirlController, girlHolder.Get(), false);
    if (!girl) Engine::Log::Error("The girl of the level '" + level.GetName() + "' has no GirlController.", this);
    return girl;
}

void GleamLevelController::CompleteLevel(bool checkSpecial) {
    // Read before the base call, which saves the progress and sets the next level up, after which
    // the number would belong to that next level. If the label read LEVEL 7, listeners get 7.
    // Without an inventory they get 0.
    const int completedNumber = GleamInventory::Instance()
                                    ? GleamInventory::Instance()->ReadLastCompletedUserViewableLevelNumber()
                                    : 0;
    LevelController::CompleteLevel(checkSpecial);
    OnLevelCompleted.Invoke(completedNumber);
}
