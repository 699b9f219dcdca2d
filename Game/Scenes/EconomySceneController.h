#pragma once
// EconomySceneController: the Economy scene's own wiring around the framework's widgets: the balance on
// screen, the wallpaper strip with its confirm and reset controls (the chosen wallpaper is kept in the
// store under "economy_wallpaper"), and the day progress of the player's own progress, which the STEP
// button advances as a preview (nothing of the preview is saved). A watched video on the coins offer
// pays CoinsPerVideo coins. Every RV place of the scene should be listed in RvLocationsSettings (the
// catalogue of the game's video places): one that is not is named in a warning once the scene is up.
#include <string>

#include "Game/Scenes/EconomyWallpapers.h"
#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Ads/BaseRvButton.h"
#include "Trellis/UI/Controls/ConfirmCancelControls.h"
#include "Trellis/UI/DayProgress/IconDayProgressUI.h"
#include "Trellis/UI/DayProgress/ProgressBarDayProgressUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class EconomySceneController : public Engine::Component {
public:
    static constexpr const char* KeyWallpaper = "economy_wallpaper";
    // The lilac wallpaper waits until this many levels are completed.
    static constexpr int LilacAfterLevels = 6;
    static constexpr int CoinsPerVideo = 50;

    Engine::Ref<Marlow::Plinth::UI::UIScreen> ShopUI;
    Engine::Ref<Engine::UI::Text> MoneyText;
    Engine::Ref<Marlow::Trellis::Ads::BaseRvButton> CoinsOffer;
    Engine::Ref<Engine::SpriteRenderer> Wall;
    Engine::Ref<WallpaperSelector> Selector;
    Engine::Ref<Marlow::Trellis::UI::ConfirmCancelControls> Controls;
    Engine::Ref<Marlow::Trellis::UI::IconDayProgressUI> DayIcons;
    Engine::Ref<Marlow::Trellis::UI::ProgressBarDayProgressUI> DayBar;
    Engine::Ref<Engine::UI::Text> DayText;
    Engine::Ref<Engine::UI::Button> StepButton;

    const std::string& AppliedWallpaper() const { return applied.name; }
    const std::string& PreviewedWallpaper() const { return preview.name; }
    int PreviewDay() const { return day; }
    int PreviewLevelInDay() const { return levelInDay; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowWallpapers();
    void ShowMoney(int change = 0);
    void OnCoinsVideo(bool watched);
    void Picked(const Wallpaper& wallpaper);
    void OnConfirm();
    void OnReset();
    void OnStep();
    void ShowDay(bool animate);
    void SetControls(bool shown);
    void CheckRvPlaces() const;

    Wallpaper applied;
    Wallpaper preview;
    bool controlsShown = false;
    int day = 0;
    int levelInDay = 0;
    int levelsInDay = 1;
};
