/*
 * Connects the scene's widgets to the inventory, the preferences and the level series. Start reads
 * the stored wallpaper and the player's progress, fills the widgets from them and registers the
 * handlers for later clicks. A wallpaper pick changes only preview and the wall; confirming copies
 * preview into applied and stores its name, while resetting goes back to applied. The day fields
 * start from real progress and are then moved by OnStep in memory alone.
 */
#include "Game/Scenes/EconomySceneController.h"

#include <algorithm>

#include "Game/Inventory/GleamInventory.h"
#include "Plinth/UI/Screens/AutoDisposeMessage.h"
#include "Trellis/Ads/RvLocationsSettings.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/PublisherSdk.h"

using Marlow::Trellis::UI::SelectorLockType;

namespace {

// Builds the list from the stored name and the number of completed levels. With LilacAfterLevels
// at 6, five completed levels leave Lilac locked and six open it, unless it is the stored one.
std::vector<Wallpaper> AllWallpapers(const std::string& applied, int completedLevels) {
    std::vector<Wallpaper> all = {
        {"Rose", {1.0f, 0.86f, 0.91f, 1.0f}, SelectorLockType::None},
        {"Mint", {0.80f, 0.95f, 0.88f, 1.0f}, SelectorLockType::None},
        {"Sky", {0.82f, 0.90f, 1.0f, 1.0f}, SelectorLockType::None},
        {"Lilac", {0.88f, 0.82f, 0.98f, 1.0f},
         completedLevels >= EconomySceneController::LilacAfterLevels ? SelectorLockType::None : SelectorLockType::Progression},
        {"Gold", {1.0f, 0.90f, 0.62f, 1.0f}, SelectorLockType::RV},
    };
    // A wallpaper once chosen is the player's: it no longer waits for anything.
    for (Wallpaper& wallpaper : all)
        if (wallpaper.name == applied) wallpaper.lock = SelectorLockType::None;
    return all;
}

// Gives null for a series without levels as well as for a missing one, so callers can ask for
// indices and days without checking for emptiness.
Marlow::Trellis::Levels::LevelSeries* Series() {
    const auto* flow = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance();
    Marlow::Trellis::Levels::LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    return series && series->LevelCount() > 0 ? series : nullptr;
}

}  // namespace

// The scene stands where the game's level controller would: it sets the frame rate and the SDK up.
void EconomySceneController::Awake() {
    Engine::Application& app = Engine::Application::Current();
    app.SetTargetFrameRate(60);
    app.GetService<Engine::PublisherSdk>().Setup();
}

void EconomySceneController::Start() {
    GleamInventory* inventory = GleamInventory::Instance();
    if (inventory) inventory->OnMoneyChanged.AddListener(this, &EconomySceneController::ShowMoney);
    ShowMoney();
    if (CoinsOffer) CoinsOffer->OnRvShown.AddListener(this, &EconomySceneController::OnCoinsVideo);
    if (ShopUI) ShopUI->SetActive(true);

    // The inventory gives a zero-based index, so adding one makes it a count: last index 4 means 5
    // completed levels. The later completed - 1 hands the same index back to the series.
    const int completed = inventory ? inventory->ReadLastCompletedLevelLevelIndex() + 1 : 0;
    const std::string stored = Engine::Prefs::GetString(KeyWallpaper, "Rose");
    const std::vector<Wallpaper> wallpapers = AllWallpapers(stored, completed);
    auto known = std::find_if(wallpapers.begin(), wallpapers.end(), [&](const Wallpaper& w) { return w.name == stored; });
    // A stored name that matches no wallpaper falls back to the first entry, Rose.
    applied = known != wallpapers.end() ? *known : wallpapers.front();
    preview = applied;
    if (Wall) Wall->color = applied.colour;
    if (Selector) {
        Selector->Wallpapers = wallpapers;
        Engine::Ref<EconomySceneController> self(this);
        Selector->Picked = [self](const Wallpaper& w) {
            if (self) self->Picked(w);
        };
        Selector->LockedPicked = [](const Wallpaper&) {
            if (auto* message = Marlow::Plinth::UI::AutoDisposeMessage::Instance())
                message->Show("PLAY TO LEVEL " + std::to_string(LilacAfterLevels + 1));
        };
        StartCoroutine(ShowWallpapers());
    }
    if (Controls) {
        if (Controls->ConfirmButton()) Controls->ConfirmButton()->onClick.AddListener(this, &EconomySceneController::OnConfirm);
        if (Controls->ResetButton()) Controls->ResetButton()->onClick.AddListener(this, &EconomySceneController::OnReset);
    }

    if (Marlow::Trellis::Levels::LevelSeries* series = Series()) {
        const int next = series->GetGlobalNextLevelIndex(completed - 1);
        day = series->GetDayIndex(next);
        levelInDay = series->GetLevelIndexInDay(next);
        // A day without levels still counts as one, so the total on screen is never zero.
        levelsInDay = std::max(1, static_cast<int>(series->GetDay(next).Levels.size()));
    }
    ShowDay(false);
    if (StepButton) StepButton->onClick.AddListener(this, &EconomySceneController::OnStep);
}

void EconomySceneController::OnDestroy() {
    if (GleamInventory* inventory = GleamInventory::Instance())
        inventory->OnMoneyChanged.RemoveListener(this, &EconomySceneController::ShowMoney);
}

Engine::Routine EconomySceneController::ShowWallpapers() {
    // SelectData has to wait until the strip's setup has finished. The selector is tested again
    // afterwards because it may be gone by then.
    co_await Selector->SetupDataRoutine();
    if (Selector) Selector->SelectData(applied);
    CheckRvPlaces();  // the strip's offers exist now
}

void EconomySceneController::CheckRvPlaces() const {
    const auto* settings = Marlow::Trellis::Ads::RvLocationsSettings::GlobalInstance();
    if (!settings) {
        Engine::Log::Warning("No Resources/RvLocationsSettings.json: the scene's video places are not catalogued.", this);
        return;
    }
    const std::vector<std::string> known = settings->Locations();
    for (const Marlow::Trellis::Ads::BaseRvButton* button : Engine::FindObjectsOfType<Marlow::Trellis::Ads::BaseRvButton>())
        if (button->IsEnabled() && std::find(known.begin(), known.end(), button->RvLocation) == known.end())
            Engine::Log::Warning("The video place '" + button->RvLocation + "' is not listed in RvLocationsSettings.", button);
}

// Ignores the change it is passed and reads the balance anew, so Start can call it before any
// change has happened.
void EconomySceneController::ShowMoney(int) {
    const GleamInventory* inventory = GleamInventory::Instance();
    if (MoneyText) MoneyText->text = inventory ? std::to_string(inventory->GetCurrentMoney()) : "-";
}

void EconomySceneController::OnCoinsVideo(bool watched) {
    if (!watched) return;
    if (GleamInventory* inventory = GleamInventory::Instance()) inventory->UpdateMoney(CoinsPerVideo);
}

void EconomySceneController::Picked(const Wallpaper& wallpaper) {
    preview = wallpaper;
    if (Wall) Wall->color = wallpaper.colour;
    SetControls(!(wallpaper == applied));
}

// controlsShown holds the state last asked for, so going from one unconfirmed wallpaper to another
// does not start the show animation again.
void EconomySceneController::SetControls(bool shown) {
    if (!Controls || shown == controlsShown) return;
    controlsShown = shown;
    StartCoroutine(shown ? Controls->ShowRoutine(true, true) : Controls->HideRoutine(true, true));
}

void EconomySceneController::OnConfirm() {
    applied = preview;
    applied.lock = SelectorLockType::None;
    Engine::Prefs::SetString(KeyWallpaper, applied.name);
    SetControls(false);
}

// Goes through the strip when it has a button for the applied wallpaper; otherwise Picked restores
// the wall and hides the controls directly.
void EconomySceneController::OnReset() {
    if (Selector && Selector->ButtonFor(applied))
        Selector->SelectData(applied);
    else
        Picked(applied);
}

// levelInDay runs from 0 up to and including levelsInDay: a full day such as 5/5 is shown first,
// and only the next step moves on to another day at 0.
void EconomySceneController::OnStep() {
    if (levelInDay >= levelsInDay) {
        // The day is done: the preview goes on with the next day, where the series has one.
        levelInDay = 0;
        if (Marlow::Trellis::Levels::LevelSeries* series = Series()) {
            int first = series->GetGlobalLevelIndex(day, 0);
            // The sum is the global index just past this day. For a day that starts at 10 and
            // holds 5 levels, next is 15 in a series of 20 but 0 in a series of 15, which takes
            // the preview back to the first day.
            const int next = first + levelsInDay < series->LevelCount() ? first + levelsInDay : 0;
            day = series->GetDayIndex(next);
            levelsInDay = std::max(1, static_cast<int>(series->GetDay(next).Levels.size()));
        } else {
            ++day;
        }
        ShowDay(false);
        return;
    }
    ++levelInDay;
    ShowDay(true);
}

void EconomySceneController::ShowDay(bool animate) {
    if (DayText) DayText->text = "DAY " + std::to_string(day + 1) + "   " + std::to_string(levelInDay) + "/" +
                                 std::to_string(levelsInDay);
    if (DayIcons) DayIcons->UpdateUIState(levelInDay, day, levelsInDay, animate);
    // One widget plays the advance's sound and haptic; the bar only fills.
    if (DayBar) DayBar->UpdateState(levelInDay, day, levelsInDay, animate);
}
