#include "Game/Phases/TallyPhase.h"

#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "Game/Cameras/CamerasManager.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/Phases/RequireInjected.h"
#include "Plinth/BB/Blackboard.h"
#include "Trellis/Levels/ILevelController.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

void TallyPhase::InjectFromBB() {
    Marlow::Plinth::BB::Blackboard& bb = RequireBB();
    tallyScreen.Reset(bb.Get<TallyScreen>());
    girlController.Reset(bb.Get<GirlController>());
}

Engine::Routine TallyPhase::OnEnter() {
    completing = false;
    askedNextLevel = false;
    if (GleamLevelController* controller = GleamLevelController::Instance()) controller->NoteGirlRasterScale();
    if (CamerasManager* cameras = CamerasManager::Instance()) cameras->SetTallyCameras();
    if (GirlController* girl = girlController.Get()) girl->PlayWinAnimation(static_cast<int>(winPoseIndex % 3));
    ++winPoseIndex;
    TallyScreen& screen = RequireInjected(tallyScreen, GetName());
    Unsubscribe();
    if (Engine::UI::Button* button = screen.NextLevelButton.Get()) {
        button->onClick.AddListener(this, &TallyPhase::OnNextLevelClicked);
        subscribedButton.Reset(button);
    } else {
        Engine::Log::Error("The tally screen has no next-level button; the level cannot be finished.", &screen);
    }
    screen.Play();
    RefreshUnlockProgress(screen);
    if (!Engine::RenderService::Of().Backend().IsHeadless()) StartCoroutine(RasterNextLevelSoon());
    co_return;
}

void TallyPhase::RefreshUnlockProgress(TallyScreen& screen) {
    GleamItemUnlockProgressionUI* progress = screen.UnlockProgress.Get();
    Marlow::Trellis::Levels::ILevelController* controller = LvlC();
    auto* flow = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance();
    Marlow::Trellis::Levels::LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    if (!progress || !controller || !series) return;
    progress->Refresh(series->GetLevels(), controller->GetCurrentGlobalLevelIndex(), true);
}

void TallyPhase::OnLevelReset() {
    // A level loaded while the tally was up (the debug menu): no click may complete the new level.
    Unsubscribe();
    completing = false;
    if (TallyScreen* screen = tallyScreen.Get()) screen->InstantHide();
}

Engine::Routine TallyPhase::OnExit() {
    Unsubscribe();
    askedNextLevel = true;  // a routine still counting frames asks nothing for a level that is not next
    co_return;
}

void TallyPhase::Unsubscribe() {
    if (Engine::UI::Button* button = subscribedButton.Get())
        button->onClick.RemoveListener(this, &TallyPhase::OnNextLevelClicked);
    subscribedButton = nullptr;
}

void TallyPhase::OnNextLevelClicked() {
    if (completing) return;
    completing = true;
    RasterNextLevelAhead();
    StartCoroutine(DoComplete());
}

Engine::Routine TallyPhase::RasterNextLevelSoon() {
    // Its first frames wait for the tally's own new pictures; the next girl's come after them. Asked at
    // Next only, they had only the flash to be made in, and with one core a level change waited 15 ms.
    for (int frame = 0; frame < 20; ++frame) co_await Engine::NextFrame();
    RasterNextLevelAhead();
}

void TallyPhase::RasterNextLevelAhead() {
    if (askedNextLevel) return;
    askedNextLevel = true;
    if (GleamLevelController* controller = GleamLevelController::Instance()) controller->RasterNextLevelAhead();
}

Engine::Routine TallyPhase::DoComplete() {
    // The wait ends when this flash covers the screen: after the in-duration of the settings it runs.
    Engine::Ref<FlashEffectFix> flash = flashEffect;
    FlashEffectFix* effect = flash.Get();
    const Marlow::Trellis::UI::FlashEffectSettings* settings =
        effect && effect->settings ? effect->settings.Get() : Marlow::Trellis::UI::FlashEffectSettings::GlobalInstance();
    if (effect && settings) {
        effect->Flash(*settings);
        auto flashingIn = [flash] { return flash && flash->IsFlashingIn(); };
        co_await Engine::WaitWhile(flashingIn);
    } else {
        Engine::Log::Error("The tally phase has no flash effect (or no FlashEffectSettings); the level ends without "
                           "its flash.",
                           this);
    }
    RequireInjected(tallyScreen, GetName()).Reset();
    CompletePhase();
}
