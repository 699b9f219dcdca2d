// The shop's category button over a small economy, driven by taps on the engine's input path: the
// ladder and its states, purchases (also without enough money, and one that fails halfway), the three
// price strategies with videos through the test ads manager, the stored RV table (its exact form, the
// release rule, damaged tables) and the day change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Plinth/UI/Buttons/ButtonSettings.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Ads/GrayscaleRvButton.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Inventory/Inventory.h"
#include "Trellis/Inventory/LevelBasedInventoryUpgradeStrategy.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Shop/ShopCategory.h"
#include "Trellis/Shop/ShopCategoryRVTable.h"
#include "Trellis/Shop/ShopCategoryUI.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestAdsManager.h"
#include "tests/trellis-economy/EconomyFixture.h"

namespace {

using namespace Marlow::Trellis;
using Shop::ShopCategory;
using Shop::ShopCategoryRVTable;
using Shop::ShopItem;
using Engine::LogLevel;
using Engine::Prefs;

// The inventory type that the shop button below is instantiated with. Both must name the same
// type, because the tests change money and items through ShopInventory::Instance() and expect the
// button to follow.
class ShopInventory : public Inventory::Inventory<ShopInventory> {
public:
    std::unique_ptr<Marlow::Trellis::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        return std::make_unique<Marlow::Trellis::Inventory::LevelBasedInventoryUpgradeStrategy>();
    }
};

// The overrides are empty, so events sent through the manager leave no trace here. What the tests
// check about reporting comes from the button's own hook, ReportItemObtainedForAnalytics, which
// writes to its call list.
class RecordingAnalytics : public Analytics::AnalyticsManager {
public:
    void ReportItemUnlockedEvent(const std::string&) override {}
    void ReportRVButtonImpression(const std::string&, bool) override {}
    void ReportRVButtonClick(const std::string&, bool) override {}
    void ReportRVButtonWatched(const std::string&) override {}
};

using State = Shop::ShopCategoryUI<ShopInventory>::State;

// Records what the framework asks it to draw and report.
class TestShopButton : public Shop::ShopCategoryUI<ShopInventory> {
public:
    // Holds the hook calls in the order they came, so a test can check the sequence as well as the
    // last drawing. Tests clear it before a step whose calls they want to see alone.
    std::vector<std::string> calls;
    // Not owned. It stays null unless a test sets it, which only the day change test does.
    Levels::LevelDay* day = nullptr;

protected:
    Levels::LevelDay* GetCurrentDay() override { return day; }
    Levels::LevelSeries* GetLevelSeries() override {
        return Levels::LevelFlowSettings::RequireGlobalInstance().GetLevelSeries();
    }
    // With no ads manager, or one of another type, the cast gives null and the answer is false. A
    // test that wants videos therefore has to create a TestAdsManager itself.
    bool IsRewardAdReady() override {
        auto* ads = dynamic_cast<TestAdsManager*>(Ads::AdsManager::Instance());
        return ads && ads->rewardReady;
    }
    void RenderMaxLevel() override { calls.push_back("max"); }
    // The readiness is part of the recorded text, so a redraw with the same item but another
    // readiness can be told apart, as \"rv V1 ready\" and \"rv V1 not ready\".
    void RenderItemForRV(ShopItem* item, bool ready) override {
        calls.push_back("rv " + item->UniqueId + (ready ? " ready" : " not ready"));
    }
    void RenderItemForMoney(ShopItem* item, bool afford) override {
        calls.push_back("money " + item->UniqueId + (afford ? " afford" : " poor"));
    }
    void ReportItemObtainedForAnalytics(ShopItem* item, const std::string& category) override {
        calls.push_back("obtained " + item->UniqueId + " in " + category);
    }
    void OnCantBuyItem() override { calls.push_back("cannot buy"); }
    void OnMaxLevel() override { calls.push_back("at max"); }
};

// Used both to place the button and as the point that is tapped, so the two cannot drift apart.
constexpr glm::vec2 ButtonCentre{200.0f, 150.0f};
using Ids = std::vector<std::string>;

// Sets up four categories with cheap items and gives the tests one button that they can tap. The
// usual order in a test is UseStrategy, then the ads manager if videos matter, then Economy,
// SetMoney and MakeButton, so that the button's first drawing already sees the chosen strategy and
// money.
class ShopTest : public EconomyTesting::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // A fixed size keeps the tap point at 200, 150 inside the screen.
        Engine::Screen::SetSize(800, 600);
        // Vanity: V1 30, V2 50, V3 80; Plants: P1 10, P2 20; Lamps: L1 10; Freebies: F1 0.
        WriteItem("V1", 30);
        WriteItem("V2", 50);
        WriteItem("V3", 80);
        WriteItem("P1", 10);
        WriteItem("P2", 20);
        WriteItem("L1", 10);
        WriteItem("F1", 0);
        WriteCategory("Vanity", "vanity", {"V1", "V2", "V3"});
        WriteCategory("Plants", "plants", {"P1", "P2"});
        WriteCategory("Lamps", "lamps", {"L1"});
        WriteCategory("Freebies", "free", {"F1"});
        // The default for tests that do not choose a strategy. A later UseStrategy call overwrites
        // the same asset.
        UseStrategy("CashOnlyShopPriceStrategy");
        // The table is reached through a shared instance, so it is read again from the store here
        // to keep entries of an earlier test out of this one.
        ShopCategoryRVTable::Instance().LoadRVTable();
    }

    void WriteItem(const std::string& id, int cost) {
        WriteAsset("Data/Shop/" + id, R"({"type": "ShopItem", "UniqueId": ")" + id + R"(", "Cost": )" +
                                          std::to_string(cost) + "}");
    }
    void WriteCategory(const std::string& name, const std::string& analytics, const Ids& items) {
        std::string list;
        // Puts a comma before each path except the first: P1 and P2 become \"Data/Shop/P1\",
        // \"Data/Shop/P2\". An empty list gives an empty JSON array.
        for (const std::string& id : items) list += (list.empty() ? "\"" : ", \"") + std::string("Data/Shop/") + id + "\"";
        WriteAsset("Data/Shop/" + name, R"({"type": "ShopCategory", "AnalyticsCategory": ")" + analytics +
                                            R"(", "Levels": [)" + list + "]}");
    }
    // The strategy is named by its type string inside the settings asset, so switching strategy
    // needs no code beyond another name.
    void UseStrategy(const std::string& type) {
        WriteAsset("ShopPriceSettings", R"({"type": "ShopPriceSettings", "shopPriceStrategy": {"type": ")" + type + "\"}}");
    }

    static ShopCategory& Category(const std::string& name) {
        return *Engine::Resources::Load<ShopCategory>("Data/Shop/" + name).Get();
    }
    static ShopItem* Item(const std::string& id) { return Engine::Resources::Load<ShopItem>("Data/Shop/" + id).Get(); }

    // The inventory and analytics as start-up makes them, with their first frame.
    ShopInventory& Economy() {
        // The analytics manager is created before the inventory and before the frame runs, so it
        // is there when the first frame's work is done.
        RecordingAnalytics::CreateIfDoesntExist<RecordingAnalytics>(false);
        ShopInventory::AddInventoryOnSceneIfMissing();
        app->Step();
        return *ShopInventory::Instance();
    }
    // UpdateMoney takes a change and not a total, so the difference is passed: from 50, a target
    // of 29 becomes -21. It needs the inventory that Economy() creates.
    void SetMoney(int money) { ShopInventory::Instance()->UpdateMoney(money - ShopInventory::Instance()->GetCurrentMoney()); }

    // The category's buy button on screen, its RV button on the same button (withRv).
    TestShopButton* MakeButton(const std::string& category, bool withRv = true) {
        TestShopButton* button = nullptr;
        {
            // All components are added and their fields filled in within this scope, and the first
            // frame runs only after it has closed. A field set later than that would be missing
            // from the button's first drawing.
            Engine::ConstructionScope scope;
            Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
            canvas->AddComponent<Engine::UI::Canvas>();
            Engine::Entity* entity = Engine::Entity::CreateUI("Buy " + category, canvas->GetTransform());
            Engine::RectTransform* rect = entity->GetRectTransform();
            // Both anchors sit at the parent's origin, so anchoredPosition is measured from there
            // and matches the coordinates of the injected taps.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = ButtonCentre;
            rect->sizeDelta = {100, 100};
            entity->AddComponent<Engine::UI::Image>();
            auto* engineButton = entity->AddComponent<Engine::UI::Button>();
            auto* didov = entity->AddComponent<Marlow::Plinth::UI::Didov>();
            didov->OverrideGlobalSettings = true;
            // Points at the fixture's own member and not at a local, because the button goes on
            // using it after this method returns.
            didov->CustomSettings = &buttonSettings;
            Ads::GrayscaleRvButton* rv = nullptr;
            // The RV button shares the entity, and so the same area, with the buy button. One tap
            // reaches both, and the shop state has to decide which of them acts.
            if (withRv) {
                rv = entity->AddComponent<Ads::GrayscaleRvButton>();
                rv->Didov = didov;
                rv->RvLocation = "Shop " + category;
            }
            button = entity->AddComponent<TestShopButton>();
            button->BuyButton = engineButton;
            button->RvButton = rv;
            button->ShopCategory = &Category(category);
        }
        app->Step();
        return button;
    }

    // Press and release are queued together and handled in one frame, so the effect of the tap can
    // be checked as soon as this returns.
    void Tap() {
        Engine::Input::InjectPointerDown(ButtonCentre);
        Engine::Input::InjectPointerUp(ButtonCentre);
        app->Step();
    }

    // The fallback text tells a key that was never written from a stored empty table, which reads
    // \"{}\".
    static std::string StoredTable() { return Prefs::GetString(ShopCategoryRVTable::KeyRvTable, "<missing>"); }

    // Lives as long as the fixture, since each button made by MakeButton keeps a pointer to it.
    Marlow::Plinth::UI::ButtonSettings buttonSettings;
};

TEST_F(ShopTest, TheOfferIsTheRungAfterTheHighestUnlockedAndItsStateFollowsTheMoney) {
    struct Case {
        const char* name;
        Ids unlocked;
        int money;
        State state;
        const char* next;  // null: none
        const char* drawn;
    };
    // The offer depends on the highest unlocked rung and not on the first gap. With only V2
    // unlocked, V3 is offered and V1 is skipped, and with only V3 unlocked nothing is left to
    // offer. Money equal to the cost is enough: 30 buys V1, 29 does not.
    const Case cases[] = {
        {"nothing unlocked, money equal to the cost", {}, 30, State::Money, "V1", "money V1 afford"},
        {"nothing unlocked, one short", {}, 29, State::Poor, "V1", "money V1 poor"},
        {"first rung unlocked", {"V1"}, 50, State::Money, "V2", "money V2 afford"},
        {"only the last rung unlocked", {"V3"}, 500, State::Max, nullptr, "max"},
        {"first and last unlocked", {"V1", "V3"}, 500, State::Max, nullptr, "max"},
        {"second unlocked, first not", {"V2"}, 0, State::Poor, "V3", "money V3 poor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is emptied before the restart, otherwise the new inventory would load the
        // items and money of the case before.
        Prefs::DeleteAll();
        StartApplication();
        ShopInventory& inventory = Economy();
        // Items and money are set before the button exists, so its last drawing shows the finished
        // state of the case.
        for (const std::string& id : c.unlocked) inventory.Unlock(std::vector<ShopItem*>{Item(id)});
        SetMoney(c.money);
        TestShopButton* button = MakeButton("Vanity");
        EXPECT_EQ(button->CurrentState(), c.state);
        EXPECT_EQ(button->NextItem(), c.next ? Item(c.next) : nullptr);
        ASSERT_FALSE(button->calls.empty());
        EXPECT_EQ(button->calls.back(), c.drawn);
        // Levels count from 1, taken here from the digit in the id: V2 gives 2. A null item, as at
        // the end of the ladder, gives 0.
        EXPECT_EQ(button->GetDisplayableItemLevel(button->NextItem()), c.next ? c.next[1] - '0' : 0);
    }
}

TEST_F(ShopTest, ATapBuysTheNextRungAndSavesMoneyAndItemTogether) {
    ShopInventory& inventory = Economy();  // 50 money to start with
    TestShopButton* button = MakeButton("Vanity");
    Tap();
    EXPECT_EQ(inventory.GetCurrentMoney(), 20);
    EXPECT_TRUE(inventory.IsUnlocked(Item("V1")));
    // Reads the store as well as the inventory, so a purchase that changed memory only would fail
    // here.
    EXPECT_EQ(Prefs::GetInt("keshkolica"), 20);
    EXPECT_NE(Prefs::GetString("torbicka").find("\"V1\""), std::string::npos);
    // The money change draws the offer while V1 is still locked, the unlock then offers V2.
    EXPECT_EQ(button->calls, (Ids{"money V1 afford", "money V1 poor", "money V2 poor", "obtained V1 in vanity"}));
    EXPECT_EQ(button->CurrentState(), State::Poor);

    // Not enough money for V2: a tap says so and changes nothing.
    button->calls.clear();
    Tap();
    EXPECT_EQ(button->calls, Ids{"cannot buy"});
    EXPECT_EQ(inventory.GetCurrentMoney(), 20);
    EXPECT_FALSE(inventory.IsUnlocked(Item("V2")));

    // What was bought is there after a restart.
    StartApplication();
    ShopInventory& again = Economy();
    EXPECT_EQ(MakeButton("Vanity")->NextItem(), Item("V2"));
    EXPECT_EQ(again.GetCurrentMoney(), 20);
}

TEST_F(ShopTest, BuyingWithoutEnoughMoneyIsRefusedAndTheLastRungReportsMax) {
    ShopInventory& inventory = Economy();
    TestShopButton* button = MakeButton("Vanity");
    Engine::LogCapture log;
    // Calls the purchase directly with an item that is not the current offer, which a tap could
    // not do. This shows that OnBuyItem checks the price itself and does not rely on the button's
    // state.
    button->OnBuyItem(Item("V3"));  // 80, with 50
    EXPECT_EQ(inventory.GetCurrentMoney(), 50);
    EXPECT_FALSE(inventory.IsUnlocked(Item("V3")));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Cannot buy 'V3' for 80: only 50 money."), 1);
    EXPECT_EQ(button->calls.back(), "cannot buy");

    // Unlocking moves the button to Max without a frame in between, so it reacts to the
    // inventory's change and does not wait for the next update.
    inventory.Unlock(std::vector<ShopItem*>{Item("V3")});
    EXPECT_EQ(button->CurrentState(), State::Max);
    button->calls.clear();
    Tap();
    EXPECT_EQ(button->calls, Ids{"at max"});
}

TEST_F(ShopTest, InfiniteVideosOfferWhatThePlayerCannotAffordForAWatchedVideo) {
    UseStrategy("InfiniteRVShopPriceStrategy");
    // Created before the button, which asks for readiness when it first works out its state.
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    ShopInventory& inventory = Economy();
    // One short of V1's cost of 30, which is just enough to turn the offer into a video.
    SetMoney(29);
    TestShopButton* button = MakeButton("Vanity");
    EXPECT_EQ(button->CurrentState(), State::RV);
    EXPECT_EQ(button->calls.back(), "rv V1 ready");

    Tap();  // the RV button takes it; the buy button does nothing
    EXPECT_EQ(ads->shownAt, Ids{"Shop Vanity"});
    ads->Finish(false);  // ended early: nothing
    EXPECT_FALSE(inventory.IsUnlocked(Item("V1")));
    // The early end left the offer in place, so the same rung can be tapped again for a second
    // video.
    Tap();
    ads->Finish(true);
    EXPECT_TRUE(inventory.IsUnlocked(Item("V1")));
    EXPECT_EQ(inventory.GetCurrentMoney(), 29) << "a video costs no money";
    EXPECT_EQ(button->calls.back(), "obtained V1 in vanity");

    // Affordable: offered for money, and the RV button is off.
    SetMoney(50);
    // V2 costs exactly 50, so money takes precedence over the video although one is ready.
    EXPECT_EQ(button->CurrentState(), State::Money);
    EXPECT_FALSE(button->RvButton->IsEnabled());
    Tap();
    // Still the two videos from before, the one ended early and the one watched, so this tap went
    // to the buy button alone.
    EXPECT_EQ(ads->shownAt.size(), 2u);
    EXPECT_TRUE(inventory.IsUnlocked(Item("V2")));

    // Without a video to show: NoRV, and a tap asks for none.
    ads->rewardReady = false;
    // V2 took the last 50, so the player is at 0 and V3 for 80 is out of reach. Only the missing
    // video separates this state from RV.
    SetMoney(0);
    EXPECT_EQ(button->CurrentState(), State::NoRV);
    Tap();
    EXPECT_EQ(ads->shownAt.size(), 2u);
}

TEST_F(ShopTest, AnRVOfferWithoutAnRVButtonIsAnErrorAndStillFollowsReadiness) {
    UseStrategy("InfiniteRVShopPriceStrategy");
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    ads->rewardReady = false;
    Economy();
    SetMoney(0);
    // Capturing starts before the button is made, because the error is logged while the button
    // first sets itself up.
    Engine::LogCapture log;
    TestShopButton* button = MakeButton("Vanity", false);
    EXPECT_EQ(log.CountContaining(LogLevel::Error,
                                  "The shop button for category Vanity is in RV state but there is not RvButton set."),
              1);
    // The missing button does not stop the state from being worked out: with no video ready it is
    // NoRV, and the item is still drawn.
    EXPECT_EQ(button->CurrentState(), State::NoRV);
    EXPECT_EQ(button->calls.back(), "rv V1 not ready");
}

TEST_F(ShopTest, UnderTheRVTableAPurchaseMakesTheNextRungAVideoAndAWatchedVideoMoneyAgain) {
    UseStrategy("RVTableShopPriceStrategy");
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    ShopInventory& inventory = Economy();
    // Enough for the whole ladder of 30, 50 and 80, so a video offer in this test can come only
    // from the table and never from a lack of money.
    SetMoney(200);
    TestShopButton* vanity = MakeButton("Vanity");
    EXPECT_EQ(StoredTable(), R"({"Vanity_rv":{"WatchRv":false,"LastUpdatedTicks":0}})")
        << "the first question writes the category's entry";
    EXPECT_EQ(vanity->CurrentState(), State::Money);

    Tap();
    EXPECT_TRUE(inventory.IsUnlocked(Item("V1")));
    // The purchase left 170, more than the 50 that V2 costs, yet the offer is a video because the
    // category's flag was set by buying.
    EXPECT_EQ(vanity->CurrentState(), State::RV);
    EXPECT_EQ(vanity->NextItem(), Item("V2"));
    EXPECT_TRUE(ShopCategoryRVTable::Instance().GetWatchRV(Category("Vanity")));
    EXPECT_FALSE(ShopCategoryRVTable::Instance().GetWatchRV(Category("Plants"))) << "other categories stay on money";

    Tap();
    ads->Finish(true);
    EXPECT_TRUE(inventory.IsUnlocked(Item("V2")));
    // The 170 left after V1 is untouched by the video. The flag is cleared again, so V3 for 80 is
    // offered for money.
    EXPECT_EQ(inventory.GetCurrentMoney(), 170);
    EXPECT_FALSE(ShopCategoryRVTable::Instance().GetWatchRV(Category("Vanity")));
    EXPECT_EQ(vanity->CurrentState(), State::Money);
    EXPECT_TRUE(vanity->CanAffordItemWithMoneyOrRV());
}

// Walks through the release rule: when a category is set to ask for a video and all the others
// already ask for one, the other with the oldest time goes back to money. The clock is set by hand
// so that the times are known exactly.
TEST_F(ShopTest, WhenEveryOtherCategoryAsksForAVideoTheOneSetLongestAgoIsReleased) {
    Economy();
    auto& clock = app->GetService<Engine::DeviceClock>();
    auto& table = ShopCategoryRVTable::Instance();
    clock.Set(Engine::DeviceClock::Ticks(2026, 1, 1, 10));
    table.SetWatchRV(Category("Plants"), false);  // X
    EXPECT_EQ(StoredTable(), R"({"Plants_rv":{"WatchRv":false,"LastUpdatedTicks":)" +
                                 std::to_string(Engine::DeviceClock::Ticks(2026, 1, 1, 10)) + "}}")
        << "nothing else changes while the only other entry is on money";
    table.SetWatchRV(Category("Vanity"), true);  // Y
    EXPECT_TRUE(table.GetWatchRV(Category("Vanity")));
    EXPECT_FALSE(table.GetWatchRV(Category("Plants")));

    clock.Set(Engine::DeviceClock::Ticks(2026, 1, 1, 11));
    // Vanity is the only other entry and it asks for a video, so the rule applies even with two
    // categories.
    table.SetWatchRV(Category("Plants"), true);  // every other (Vanity) asks: Vanity is released
    EXPECT_FALSE(table.GetWatchRV(Category("Vanity")));
    const std::int64_t now = Engine::DeviceClock::Ticks(2026, 1, 1, 11);
    // The released entry is stamped one tick after the present time, so it counts as newer than
    // the entry whose setting released it.
    EXPECT_EQ(table.GetEntryForKey("Vanity_rv").LastUpdatedTicks, now + 1);

    // X, Y, Z all asking, X (Lamps) set longest ago: setting Y again releases X only.
    clock.Set(Engine::DeviceClock::Ticks(2026, 1, 2, 9));
    table.SetWatchRV(Category("Lamps"), true);  // releases Plants? no: Vanity is on money
    // GetEntryForKey hands out a reference into the table, so these lines write the entries
    // directly. Going through SetWatchRV would apply the release rule and never let all three ask
    // at once.
    table.GetEntryForKey("Vanity_rv") = {true, Engine::DeviceClock::Ticks(2026, 1, 3)};
    table.GetEntryForKey("Lamps_rv") = {true, Engine::DeviceClock::Ticks(2026, 1, 1)};
    table.GetEntryForKey("Plants_rv") = {true, Engine::DeviceClock::Ticks(2026, 1, 2)};
    clock.Set(Engine::DeviceClock::Ticks(2026, 1, 4));
    // Lamps with 1 January is older than Plants with 2 January, so Lamps is released. Vanity's own
    // time plays no part, since it is the one being set.
    table.SetWatchRV(Category("Vanity"), true);
    EXPECT_FALSE(table.GetWatchRV(Category("Lamps")));
    EXPECT_TRUE(table.GetWatchRV(Category("Plants")));
    EXPECT_TRUE(table.GetWatchRV(Category("Vanity")));

    // The stored table keeps the order the categories were first seen, compact.
    const std::string stored = StoredTable();
    EXPECT_EQ(stored.find(' '), std::string::npos);
    // Setting an entry again does not move it: Plants was seen first, then Vanity, then Lamps,
    // whatever their times are now.
    EXPECT_LT(stored.find("Plants_rv"), stored.find("Vanity_rv"));
    EXPECT_LT(stored.find("Vanity_rv"), stored.find("Lamps_rv"));
    table.LoadRVTable();
    EXPECT_EQ(ShopCategoryRVTable::Write(table.AllEntries()), stored) << "what is read back writes the same text";
}

TEST_F(ShopTest, ADamagedStoredTableIsKeptAsideNamedAndStartsEmpty) {
    struct Case {
        const char* name;
        std::string stored;
        const char* problem;
    };
    // The cases go from the outside in: the text, the top value, an entry, then the fields of an
    // entry. Each names a different problem, and one bad entry is enough to reject the whole
    // table.
    const Case cases[] = {
        {"not JSON", "{\"Vanity_rv\":{\"WatchRv\":tru", "not valid JSON"},
        {"an array", "[]", "a JSON array, not an object of categories"},
        {"an entry that is a number", R"({"Vanity_rv":3})", "the entry \"Vanity_rv\" is number, not an object"},
        {"a flag as text", R"({"Vanity_rv":{"WatchRv":"true","LastUpdatedTicks":0}})", "has no \"WatchRv\" of true or false"},
        {"a fractional time", R"({"Vanity_rv":{"WatchRv":true,"LastUpdatedTicks":1.5}})", "as a whole number"},
        {"a negative time", R"({"Vanity_rv":{"WatchRv":true,"LastUpdatedTicks":-1}})", "outside the calendar"},
        {"a time past the calendar", R"({"Vanity_rv":{"WatchRv":true,"LastUpdatedTicks":18446744073709551615}})",
         "outside the calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copy kept aside by the previous case, so the check on it below cannot
        // pass on an old value.
        Prefs::DeleteAll();
        Prefs::SetString(ShopCategoryRVTable::KeyRvTable, c.stored);
        Engine::LogCapture log;
        ShopCategoryRVTable::Instance().LoadRVTable();
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored value 'nagradni_videa_raspored' is damaged: "), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.problem), 1);
        EXPECT_EQ(Prefs::GetString("nagradni_videa_raspored.damaged"), c.stored) << "the original is kept";
        // The empty table is written back at once, so the next load finds a valid value and does
        // not report the damage again.
        EXPECT_EQ(StoredTable(), "{}");
        EXPECT_TRUE(ShopCategoryRVTable::Instance().AllEntries().empty());
    }
    Prefs::DeleteAll();
    // A value of another type under the key is a separate path, because there is no text to parse
    // at all.
    Prefs::SetInt(ShopCategoryRVTable::KeyRvTable, 7);
    Engine::LogCapture log;
    ShopCategoryRVTable::Instance().LoadRVTable();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "an int, not a JSON text"), 1);
    EXPECT_EQ(StoredTable(), "{}");
}

TEST_F(ShopTest, LeavingTheShopsDayPutsTheCategoryBackOnMoney) {
    UseStrategy("RVTableShopPriceStrategy");
    Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    ShopInventory& inventory = Economy();
    SetMoney(200);
    TestShopButton* vanity = MakeButton("Vanity");
    Levels::LevelSeries* series = Levels::LevelFlowSettings::RequireGlobalInstance().GetLevelSeries();
    // The day is set after the button is made but before the purchase, so the table entry is set
    // while the shop has a day to leave.
    vanity->day = &series->GetDay(0);  // levels 0, 1, 2
    Tap();
    ASSERT_EQ(vanity->CurrentState(), State::RV);

    // The day is judged by the level that comes next and not by the one just completed.
    inventory.SaveLastCompletedLevelIndex(0);  // next is level 1, the same day
    EXPECT_EQ(vanity->CurrentState(), State::RV);
    inventory.SaveLastCompletedLevelIndex(2);  // next is level 3, the next day
    // 170 money is left after V1, so V2 for 50 is affordable as soon as the flag is cleared.
    EXPECT_EQ(vanity->CurrentState(), State::Money);
    EXPECT_FALSE(ShopCategoryRVTable::Instance().GetWatchRV(Category("Vanity")));
}

TEST_F(ShopTest, APurchaseThatFailsHalfwayLeavesNothingOfItStored) {
    // An inventory that could not load refuses to write money; the RV table was written first.
    UseStrategy("RVTableShopPriceStrategy");
    WriteAsset("InventorySettings", R"({"type": "InventorySettings"})");
    // Restarts so that the inventory is created with the settings just written, then reads the
    // table again for the new run.
    StartApplication();
    ShopCategoryRVTable::Instance().LoadRVTable();
    Engine::LogCapture log;
    Economy();
    // A free item is affordable whatever the money is, so the tap gets as far as the purchase.
    // SetMoney is left out on purpose: it would call UpdateMoney and add a refusal to the count
    // below.
    TestShopButton* free = MakeButton("Freebies");
    ASSERT_EQ(free->CurrentState(), State::Money);  // costs 0
    // Taken after the button is made, because working out its first state already writes the
    // category's entry.
    const std::string before = StoredTable();
    Tap();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Inventory.UpdateMoney refused"), 1);
    EXPECT_EQ(StoredTable(), before);
    EXPECT_FALSE(ShopCategoryRVTable::Instance().GetWatchRV(Category("Freebies"))) << "memory follows the store";
    EXPECT_FALSE(Prefs::HasKey("torbicka"));
    // The hook that reports an obtained item must not run for a purchase that was undone.
    EXPECT_EQ(std::count(free->calls.begin(), free->calls.end(), "obtained F1 in free"), 0);
}

}  // namespace
