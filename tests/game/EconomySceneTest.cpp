// The Economy scene over the shipped content and the game's inventory, headless, driven by taps at the
// widgets' places on screen: it runs without an error, and a purchase, a video unlock, a bought
// wallpaper and the coins offer are saved in the game's store and are there after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Inventory/GleamInventory.h"
#include "Game/Scenes/EconomyScene.h"
#include "Game/Scenes/EconomySceneAds.h"
#include "Game/Scenes/EconomySceneController.h"
#include "Game/Shop/EconomyShopCategoryUI.h"
#include "Game/GleamGame.h"
#include "Game/UI/GiftDayCondition.h"
#include "Trellis/Ads/RvLocationsSettings.h"
#include "Trellis/Shop/RVTableShopPriceStrategy.h"
#include "Trellis/Shop/ShopCategory.h"
#include "Trellis/Shop/ShopCategoryRVTable.h"
#include "Trellis/Shop/ShopPriceSettings.h"
#include "Trellis/Shop/ShopSceneControllerSettings.h"
#include "Trellis/UI/DayProgress/DayProgressIconSettings.h"
#include "Trellis/UI/DayProgress/DayProgressSettings.h"
#include "Trellis/UI/Selectors/SelectorSettings.h"
#include "Trellis/Shop/ShopItem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

using State = EconomyShopCategoryUI::State;
using Marlow::Trellis::Shop::ShopItem;

// Each test gets an empty in-memory store and a freshly booted scene. The helpers look their
// objects up at each call, so they keep working after Start() has replaced the application, while
// references a test took earlier do not.
class EconomySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Use() hands back the store it replaces, which is kept for TearDown. The swap comes
        // before Start() so that the scene only sees the empty store.
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        Start();
    }
    void TearDown() override {
        // The application goes first, so whatever it does while closing still meets the test's
        // store and not the restored one.
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    void Start() {
        // Destroyed before the next line: assigning the new application directly would build it
        // while the old one was still alive.
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        Marlow::Trellis::Shop::ShopCategoryRVTable::Instance().LoadRVTable();
        app->Boot(EconomySceneName);
        app->RunFrames(30);  // the strip has slid in
    }

    // The title must match exactly. A missing category throws, since a reference cannot be null,
    // and gtest reports the exception as a failure of that test.
    EconomyShopCategoryUI& Category(const std::string& title) const {
        for (EconomyShopCategoryUI* ui : Engine::FindObjectsOfType<EconomyShopCategoryUI>())
            if (ui->Title == title) return *ui;
        throw std::runtime_error("no category " + title);
    }
    EconomySceneController& Scene() const { return *Engine::FindObjectOfType<EconomySceneController>(); }
    GleamInventory& Inventory() const { return *GleamInventory::Instance(); }
    // Takes the item's resource path, not its UniqueId, and asks the inventory about the loaded
    // object.
    static bool Owns(const std::string& id) {
        ShopItem* item = Engine::Resources::Load<ShopItem>(id).Get();
        return GleamInventory::Instance()->IsUnlocked(item);
    }

    // The middle of a UI rectangle on screen.
    static glm::vec2 Centre(Engine::Component* c) {
        // Brings the layout up to date first, so a widget that has just moved or appeared is
        // measured where it is now.
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::RectTransform* rect = c->GetEntity()->GetRectTransform();
        const Engine::Rect local = rect->rect();
        // The middle is taken from the rectangle's own corner, so the pivot does not matter: at
        // width 100, x is -50 for a centred pivot and gives 0, or 0 for a left pivot and gives 50.
        return glm::vec2(rect->TransformPoint({local.x + local.width / 2, local.y + local.height / 2, 0.0f}));
    }
    // Press and release are both queued before the single frame that handles them, so a test can
    // check the tap's result as soon as this returns.
    void TapAt(glm::vec2 at) {
        Engine::Input::InjectPointerDown(at);
        Engine::Input::InjectPointerUp(at);
        app->Step();
    }
    void Tap(Engine::Component* c) { TapAt(Centre(c)); }

    static std::string Errors(const Engine::LogCapture& log) {
        std::string text;
        for (const Engine::LogEntry& entry : log.Entries())
            if (entry.level == Engine::LogLevel::Error) text += entry.message + "\n";
        return text;
    }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
};

TEST_F(EconomySceneTest, RunsWithoutAnErrorAndAPurchaseByTapsIsSavedWithTheGame) {
    // Lives on through the restart below, so the counts at the end cover the second boot as well.
    Engine::LogCapture log;
    // With the 30 frames of Start() this makes 600 frames without input before the first tap.
    app->RunFrames(570);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << Errors(log);
    EXPECT_EQ(Category("VANITY").CurrentState(), State::Poor) << "a new player has no coins";

    // Coins for a sample video: the offer opens the video, a full bar pays.
    auto* ads = Engine::FindObjectOfType<EconomySceneAds>();
    Tap(Scene().CoinsOffer.Get());
    ASSERT_TRUE(ads->Showing());
    app->RunFrames(160);
    EXPECT_FALSE(ads->Showing());
    EXPECT_EQ(Inventory().GetCurrentMoney(), 50);
    // The 50 coins cover the table's price of 30, so the button leaves Poor without a restart; the
    // purchase then leaves 50 - 30 = 20.
    EXPECT_EQ(Category("VANITY").CurrentState(), State::Money);

    // The table, for 30 coins: bought, then its unlock plays with the shop's screen hidden.
    Tap(&Category("VANITY"));
    EXPECT_TRUE(Owns("Data/Shop/Vanity/VanityTable"));
    EXPECT_EQ(Inventory().GetCurrentMoney(), 20);
    // Read straight from the store: the new balance is written at the purchase, not when the game
    // closes.
    EXPECT_EQ(Engine::Prefs::GetInt("keshkolica"), 20);
    app->Step();
    EXPECT_FALSE(Scene().ShopUI->Canvas->IsEnabled());
    app->RunFrames(170);
    EXPECT_TRUE(Scene().ShopUI->Canvas->IsEnabled());
    // After a purchase the next rung asks for a video: the next sample was still loading then, and the
    // button shows it ready once it is.
    EXPECT_EQ(Category("VANITY").CurrentState(), State::NoRV);
    EXPECT_EQ(Category("VANITY").PriceText->text, "FREE");
    Tap(&Category("VANITY"));
    app->RunFrames(160);
    EXPECT_TRUE(Owns("Data/Shop/Vanity/Mirror")) << "a watched video unlocks the mirror";
    // The mirror was paid for by the video, so the balance stays at 20: no price is taken and no
    // coins are added.
    EXPECT_EQ(Inventory().GetCurrentMoney(), 20);
    app->RunFrames(170);

    // The pointer in ads belongs to the application that ends here and must not be used after this
    // line.
    Start();  // the game again, on the same store
    EXPECT_EQ(Inventory().GetCurrentMoney(), 20);
    // The table and the mirror still count as owned, so the category offers the item after them.
    EXPECT_EQ(Category("VANITY").NextItem()->UniqueId, "Shop_LitMirror");
    auto* table = Engine::FindEntity("Vanity Table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->activeSelf());
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << Errors(log);
    // These two problems are logged as warnings, which the error count above does not see, so they
    // are looked for by their text.
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "is not listed in RvLocationsSettings"), 0)
        << "every video place of the scene is catalogued";
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "video places are not catalogued"), 0);
}

TEST_F(EconomySceneTest, AWallpaperIsPreviewedConfirmedOrResetWithTheControls) {
    // This reference and the strip's are good only until Start() below; the checks after it look
    // the scene up again.
    EconomySceneController& scene = Scene();
    const auto& strip = scene.Selector->AvailableData();
    ASSERT_EQ(strip.size(), 5u);
    EXPECT_EQ(scene.AppliedWallpaper(), "Rose");

    Tap(scene.Selector->ButtonFor(strip[1]));  // Mint
    app->RunFrames(30);
    EXPECT_EQ(scene.PreviewedWallpaper(), "Mint");
    Tap(scene.Controls->ResetButton());
    app->RunFrames(30);
    EXPECT_EQ(scene.PreviewedWallpaper(), "Rose");
    // Neither the preview nor the reset writes the key; in this test it first appears after the
    // confirm button.
    EXPECT_FALSE(Engine::Prefs::HasKey(EconomySceneController::KeyWallpaper));

    Tap(scene.Selector->ButtonFor(strip[2]));  // Sky
    app->RunFrames(30);
    Tap(scene.Controls->ConfirmButton());
    app->RunFrames(30);
    EXPECT_EQ(Engine::Prefs::GetString(EconomySceneController::KeyWallpaper), "Sky");

    Tap(scene.Selector->ButtonFor(strip[3]));  // Lilac waits for progress
    // The tap on a locked entry changes nothing, so the preview stays on the wallpaper confirmed
    // before.
    EXPECT_EQ(scene.PreviewedWallpaper(), "Sky");

    Start();
    EXPECT_EQ(Scene().AppliedWallpaper(), "Sky");
    EXPECT_EQ(Scene().Wall->color, Scene().Selector->AvailableData()[2].colour);
}

TEST_F(EconomySceneTest, StepPreviewsTheDaysAdvanceOnBothWidgets) {
    EconomySceneController& scene = Scene();
    EXPECT_EQ(scene.PreviewDay(), 0);
    EXPECT_EQ(scene.PreviewLevelInDay(), 0);
    // One icon stands for one level of the day. The count is a divisor below, so it must be above
    // zero.
    const int inDay = static_cast<int>(scene.DayIcons->CurrentIcons().size());
    ASSERT_GT(inDay, 0);
    Tap(scene.StepButton.Get());
    app->RunFrames(40);
    EXPECT_EQ(scene.PreviewLevelInDay(), 1);
    EXPECT_NEAR(scene.DayBar->ProgressBar->GetCurrentFill(), 1.0f / static_cast<float>(inDay), 1e-4f);
    // Starts at 1 because one step is already taken. With 4 icons the loop taps 3 times, which
    // fills the day, and the tap after it moves on to the next.
    for (int i = 1; i < inDay; ++i) {
        Tap(scene.StepButton.Get());
        app->RunFrames(40);
    }
    Tap(scene.StepButton.Get());  // past the day's end: the next day, nothing played
    app->Step();
    EXPECT_EQ(scene.PreviewDay(), 1);
    EXPECT_EQ(scene.PreviewLevelInDay(), 0);
    EXPECT_FALSE(Engine::Prefs::HasKey("zadnjo_nivo")) << "a preview saves nothing";
}

// The shipped settings the scene reads load whole: no error, and no key that nothing reads.
TEST_F(EconomySceneTest, TheShippedSettingsLoadWithEveryKeyRead) {
    // Replaces the application SetUp booted with one that opens no scene, so the log below catches
    // the loading of the settings and not a running scene.
    app.reset();
    app = std::make_unique<Engine::Application>();
    RegisterGleam(*app);
    // Done before the icon settings are loaded, because their one override holds this condition.
    RegisterGiftDayCondition();
    Engine::LogCapture log;
    using namespace Marlow::Trellis;
    auto* price = Shop::ShopPriceSettings::GlobalInstance();
    ASSERT_NE(price, nullptr);
    EXPECT_NE(dynamic_cast<Shop::RVTableShopPriceStrategy*>(price->ShopPriceStrategy().get()), nullptr);
    auto* scene = Shop::ShopSceneControllerSettings::GlobalInstance();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->ItemBoughtHaptics().has_value());
    auto* icons = UI::DayProgressIconSettings::GlobalInstance();
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->IconOverrides().size(), 1u);
    // Days count from zero here: 2 is day 3, and the 3 on the next line is day 4.
    EXPECT_TRUE(icons->IconOverrides()[0].Condition()->IsMet(2, 0)) << "day 3 is a gift day";
    EXPECT_FALSE(icons->IconOverrides()[0].Condition()->IsMet(3, 0));
    ASSERT_NE(UI::DayProgressSettings::GlobalInstance(), nullptr);
    EXPECT_TRUE(UI::DayProgressSettings::GlobalInstance()->LevelCompleteSFX().sfxToPlay);
    ASSERT_NE(UI::SelectorSettings::GlobalInstance(), nullptr);
    ASSERT_NE(Ads::RvLocationsSettings::GlobalInstance(), nullptr);
    EXPECT_EQ(Ads::RvLocationsSettings::GlobalInstance()->Locations().size(), 4u);
    for (const char* category : {"Data/Shop/Vanity", "Data/Shop/Plants"}) {
        auto loaded = Engine::Resources::Load<Shop::ShopCategory>(category);
        ASSERT_TRUE(loaded) << category;
        // A rung that points to no item tests false, so a broken reference in the shipped category
        // fails here.
        for (const auto& rung : loaded->Levels) EXPECT_TRUE(rung) << category;
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << Errors(log);
    // No warning at all is allowed here, while the purchase test looks only for two particular
    // texts.
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0);
}

}  // namespace
