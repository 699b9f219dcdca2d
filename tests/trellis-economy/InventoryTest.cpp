/*
 * Runs the inventory against an in-memory preference store and checks both its state and the exact
 * stored values. Creating the inventory loads money, unlocked and viewed ids and level progress,
 * and merges in the initial items; the first frame then grants the level rewards. Tests therefore
 * write preferences or replace assets first, call Start, act, and often call Restart to see what a
 * new application reads back. The last group stores damaged or incomplete data and checks what is
 * reported, backed up and left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Inventory/Inventory.h"
#include "Trellis/Inventory/LevelBasedInventoryUpgradeStrategy.h"
#include "Trellis/Inventory/MoneyInventoryItem.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/Prefs.h"
#include "tests/trellis-economy/EconomyFixture.h"

using namespace Marlow::Trellis::Inventory;
using Engine::LogLevel;
using Engine::Prefs;

namespace {

class TestInventory : public Inventory<TestInventory> {
public:
    std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        // Null stands for an inventory with no upgrade strategy, which
        // MissingStrategyIsLoggedAndGrantsNothing relies on.
        if (!withStrategy) return nullptr;
        return std::make_unique<LevelBasedInventoryUpgradeStrategy>();
    }
    // Static because the inventory is created inside AddInventoryOnSceneIfMissing, where a test
    // can't pass it a value.
    inline static bool withStrategy = true;
};

// Records the unlock reports instead of warning about them.
class RecordingAnalytics : public Marlow::Trellis::Analytics::AnalyticsManager {
public:
    void ReportItemUnlockedEvent(const std::string& itemId) override { unlocked.push_back(itemId); }
    std::vector<std::string> unlocked;
};

using Ids = std::vector<std::string>;

class InventoryTest : public EconomyTesting::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The flag outlives a test, so without this reset a test that turned it off would leave
        // the following ones without rewards.
        TestInventory::withStrategy = true;
    }

    // Creates the analytics manager and the inventory as start-up does; the inventory's Start (the
    // level rewards) runs with the first frame.
    TestInventory& Start(bool runFirstFrame = true) {
        // The recorder is created before the inventory so that rewards granted in the first frame
        // are recorded. The pointer is set again at each start because a restart replaces the
        // application and its manager.
        analytics = static_cast<RecordingAnalytics*>(
            RecordingAnalytics::CreateIfDoesntExist<RecordingAnalytics>(false));
        TestInventory::AddInventoryOnSceneIfMissing();
        TestInventory* inventory = TestInventory::Instance();
        EXPECT_NE(inventory, nullptr);
        if (runFirstFrame) app->Step();
        return *inventory;
    }
    TestInventory& Restart() {
        // Preferences and content stay, but the old application is destroyed, so a reference from
        // an earlier Start must not be used after this.
        StartApplication();
        return Start();
    }

    static DisplayableInventoryItem* Item(const std::string& name) {
        return Engine::Resources::Load<DisplayableInventoryItem>("Data/Inventory/Items/" + name).Get();
    }
    static MoneyInventoryItem* Coins() { return Engine::Resources::Load<MoneyInventoryItem>("Data/Inventory/Items/Coins").Get(); }

    RecordingAnalytics* analytics = nullptr;
};

TEST_F(InventoryTest, FirstStartOnACleanStore) {
    // Stopping before the first frame separates what loading does from what the reward step
    // writes.
    TestInventory& inventory = Start(false);
    EXPECT_EQ(inventory.GetCurrentMoney(), 50);
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));  // initial A then B: the last one first
    // Viewed ids are appended while unlocked ids go to the front, so the same two initial items
    // end up in opposite orders.
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"A", "B"}));
    // On a clean store the index is -1, for no level completed, while the number shown to the
    // player already starts at 1.
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 1);
    // Loading writes nothing; the first frame's reward step writes the unlocked list only.
    EXPECT_FALSE(Prefs::HasKey("torbicka"));
    app->Step();
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["B","A"])");
    for (const char* key : {"vec_videno", "keshkolica", "zadnjo_nivo", "zadnjo_nivo_za_pokazuenje"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(InventoryTest, StoredKeysAreReadInTheirExactForms) {
    Prefs::SetString("torbicka", R"(["C","A"])");
    Prefs::SetString("vec_videno", R"( [ "D" ] )");
    Prefs::SetInt("keshkolica", 7);
    // Index 0 earns no reward at start, so B, the initial item missing from the stored list, is
    // the one addition to it.
    Prefs::SetInt("zadnjo_nivo", 0);
    Prefs::SetInt("zadnjo_nivo_za_pokazuenje", 2);
    TestInventory& inventory = Start();
    // Stored lists first, then the initial items missing from them go to the front / the end.
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "C", "A"}));
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"D", "A", "B"}));
    // Stored money wins: the 50 of InitialMoney isn't added to the 7.
    EXPECT_EQ(inventory.GetCurrentMoney(), 7);
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), 0);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 2);
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["B","C","A"])");
}

TEST_F(InventoryTest, IdsAreWrittenAsCompactEscapedJson) {
    TestInventory& inventory = Start();
    DisplayableInventoryItem* odd = Item("C");
    // The id is changed on the loaded item itself, so it is set back to "C" before the restart
    // below.
    odd->UniqueId = "Quote\"Back\\slash\nŽ/";
    inventory.Unlock(std::vector{odd});
    inventory.MarkViewed(std::vector{odd});
    // In these raw strings \n is a backslash and an n, the escaped form of the line break in the
    // id. Ž and the slash stay as they are.
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["Quote\"Back\\slash\nŽ/","B","A"])");
    EXPECT_EQ(Prefs::GetString("vec_videno"), R"(["A","B","Quote\"Back\\slash\nŽ/"])");
    // And read back to the same ids.
    odd->UniqueId = "C";
    TestInventory& again = Restart();
    EXPECT_EQ(again.UnlockedIds()[0], "Quote\"Back\\slash\nŽ/");
}

TEST_F(InventoryTest, UnlockInsertsRaisesReportsAndSavesOnce) {
    TestInventory& inventory = Start();
    Ids raised;
    std::vector<std::string> storedWhenRaised;
    inventory.OnItemUnlocked.AddListener([&](std::string id) {
        raised.push_back(id);
        storedWhenRaised.push_back(Prefs::GetString("torbicka"));
    });
    analytics->unlocked.clear();

    // C goes in front of B, A, the second item is already there and keeps its place, then D goes
    // in front of C.
    inventory.Unlock(std::vector{Item("C"), Item("A"), Item("D")});
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"D", "C", "B", "A"}));  // A was unlocked already: unchanged
    EXPECT_EQ(raised, (Ids{"C", "A", "D"}));                         // ...yet raised and reported again
    EXPECT_EQ(analytics->unlocked, (Ids{"C", "A", "D"}));
    // Listeners run before the list is written; it is written once, after the loop.
    EXPECT_EQ(storedWhenRaised, (Ids(3, R"(["B","A"])")));
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["D","C","B","A"])");
    EXPECT_TRUE(inventory.IsUnlocked(Item("D")));
    // Asking about null is allowed and gives false, whereas unlocking null throws.
    EXPECT_FALSE(inventory.IsUnlocked(nullptr));
}

TEST_F(InventoryTest, UnlockingMoneyAddsItsAmountOnly) {
    TestInventory& inventory = Start();
    std::vector<int> changes;
    std::vector<int> storedWhenRaised;
    inventory.OnMoneyChanged.AddListener([&](int change) {
        changes.push_back(change);
        // The default of -999 would show up if the listener ran before the key was written.
        storedWhenRaised.push_back(Prefs::GetInt("keshkolica", -999));
    });
    int unlockedEvents = 0;
    inventory.OnItemUnlocked.AddListener([&](std::string) { ++unlockedEvents; });
    analytics->unlocked.clear();

    inventory.Unlock(std::vector<IInventoryItem*>{Coins()});
    EXPECT_EQ(inventory.GetCurrentMoney(), 75);
    // The event carries the change of 25, not the new total of 50 + 25 = 75.
    EXPECT_EQ(changes, (std::vector<int>{25}));
    EXPECT_EQ(storedWhenRaised, (std::vector<int>{75}));  // written before the event
    EXPECT_EQ(unlockedEvents, 0);
    EXPECT_TRUE(analytics->unlocked.empty());
    EXPECT_FALSE(inventory.IsUnlocked(Coins()));
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["B","A"])");
}

TEST_F(InventoryTest, EmptyUnlockRewritesTheList) {
    TestInventory& inventory = Start();
    // With the key gone, the text found afterwards must have been written by the empty Unlock from
    // the list in memory.
    Prefs::DeleteKey("torbicka");
    inventory.Unlock(std::vector<IInventoryItem*>{});
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["B","A"])");
}

TEST_F(InventoryTest, NullItemsChangeNothing) {
    TestInventory& inventory = Start();
    // C stands before the null and still isn't unlocked, so the items are checked before the first
    // one is applied.
    EXPECT_THROW(inventory.Unlock(std::vector<IInventoryItem*>{Item("C"), nullptr}), Engine::ArgumentError);
    EXPECT_THROW(inventory.MarkViewed(std::vector<IInventoryItem*>{nullptr}), Engine::ArgumentError);
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"A", "B"}));
}

TEST_F(InventoryTest, MarkViewedAppendsRaisesAndSaves) {
    TestInventory& inventory = Start();
    Ids raised;
    inventory.OnItemViewed.AddListener([&](std::string id) { raised.push_back(id); });
    // D is appended; A was viewed already and keeps its place, but the event is raised for it as
    // well.
    inventory.MarkViewed(std::vector{Item("D"), Item("A")});
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"A", "B", "D"}));
    EXPECT_EQ(raised, (Ids{"D", "A"}));
    EXPECT_EQ(Prefs::GetString("vec_videno"), R"(["A","B","D"])");
    EXPECT_TRUE(inventory.IsViewed(Item("D")));
    EXPECT_FALSE(inventory.IsViewed(Item("C")));
    EXPECT_FALSE(inventory.IsViewed(nullptr));
}

TEST_F(InventoryTest, UpdateMoneyWritesAndRaisesEvenForZero) {
    TestInventory& inventory = Start();
    std::vector<int> changes;
    inventory.OnMoneyChanged.AddListener([&](int change) { changes.push_back(change); });
    inventory.UpdateMoney(0);
    // Loading leaves this key unwritten, so reading 50 instead of the default -1 proves that a
    // change of zero is saved.
    EXPECT_EQ(Prefs::GetInt("keshkolica", -1), 50);
    inventory.UpdateMoney(-80);  // no lower bound: spenders check first
    EXPECT_EQ(inventory.GetCurrentMoney(), -30);
    EXPECT_EQ(Prefs::GetInt("keshkolica"), -30);
    EXPECT_EQ(changes, (std::vector<int>{0, -80}));
    // A negative balance is a valid stored value: 50 - 80 = -30 comes back unchanged and isn't
    // replaced by the initial 50.
    EXPECT_EQ(Restart().GetCurrentMoney(), -30);
}

TEST_F(InventoryTest, LevelNumberGrowsByOnePerSaveWhateverTheIndex) {
    TestInventory& inventory = Start();
    std::vector<int> completed;
    inventory.OnLevelCompleted.AddListener([&](int index) { completed.push_back(index); });
    // The shown number starts at 1 and two saves make it 3, although the index goes from 4 back to
    // 0.
    inventory.SaveLastCompletedLevelIndex(4);
    inventory.SaveLastCompletedLevelIndex(0);  // the series wrapped
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo"), 0);
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo_za_pokazuenje"), 3);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 3);
    EXPECT_EQ(completed, (std::vector<int>{4, 0}));
}

TEST_F(InventoryTest, ClearingTheListBringsTheInitialItemsBackToTheFront) {
    TestInventory& inventory = Start();
    inventory.Unlock(std::vector{Item("C")});
    InventorySettings::ClearInventory();
    InventorySettings::ClearMoney();
    // L1 has no reward. A save that wrote the unlocked list again would bring C back into the
    // store, and the restart below would find it.
    inventory.SaveLastCompletedLevelIndex(1);
    InventorySettings::ClearLastCompletedLevel();
    EXPECT_FALSE(Prefs::HasKey("zadnjo_nivo"));
    EXPECT_FALSE(Prefs::HasKey("zadnjo_nivo_za_pokazuenje"));
    TestInventory& again = Restart();
    EXPECT_EQ(again.UnlockedIds(), (Ids{"B", "A"}));
    EXPECT_EQ(again.GetCurrentMoney(), 50);
}

TEST_F(InventoryTest, FilterUnlockedSortsByUnlockOrder) {
    // An empty array is a valid stored list, not a damaged one, and the initial items are merged
    // into it as on a clean store.
    Prefs::SetString("torbicka", "[]");
    TestInventory& inventory = Start();  // initial items: B, A
    inventory.Unlock(std::vector{Item("C")});
    // Unlocked newest first: C, B, A; D is locked.
    const std::vector<DisplayableInventoryItem*> items{Item("A"), Item("D"), Item("C"), Item("B")};
    struct Case {
        InventoryItemSortOption option;
        Ids expected;
    };
    // NoSort keeps the order of the input, A, C, B, and just drops the locked D. The other two
    // follow the unlock list, forwards or backwards, whatever the input order.
    for (const Case& c : {Case{InventoryItemSortOption::NoSort, {"A", "C", "B"}},
                          Case{InventoryItemSortOption::NewestFirst, {"C", "B", "A"}},
                          Case{InventoryItemSortOption::OldestFirs, {"A", "B", "C"}}}) {
        Ids found;
        for (auto* item : inventory.FilterUnlocked(items, c.option)) found.push_back(item->GetUniqueId());
        EXPECT_EQ(found, c.expected) << static_cast<int>(c.option);
    }
}

TEST_F(InventoryTest, UnlockedItemsOfACollection) {
    TestInventory& inventory = Start();
    inventory.Unlock(std::vector{Item("D")});
    Ids found;
    for (auto* item : inventory.GetUnlockedItems<IDisplayableInventoryItem>("Girls")) found.push_back(item->GetUniqueId());
    // The collection lists A, B, C, D, so this order comes from the unlock list, newest first.
    EXPECT_EQ(found, (Ids{"D", "B", "A"}));
    // An unknown collection and an item of the wrong type fail with different errors; neither
    // gives an empty result.
    EXPECT_THROW(inventory.GetUnlockedItems<IInventoryItem>("Hats"), Engine::MissingReferenceError);
    EXPECT_THROW(inventory.GetUnlockedItems<MoneyInventoryItem>("Girls"), Engine::InvalidOperationError);
}

// Rewards at start: those of the levels before the last completed one, once in the list however often
// the game starts.
TEST_F(InventoryTest, StartGrantsTheRewardsOfTheLevelsCompletedSoFar) {
    Prefs::SetInt("zadnjo_nivo", 3);  // levels 0..2 rewards: C (L0), none (L1), D (L2)
    TestInventory& inventory = Start();
    // Rewards are granted in level order, C then D, and each goes to the front, so the list shows
    // them reversed while the reports below keep the level order.
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"D", "C", "B", "A"}));
    EXPECT_EQ(analytics->unlocked, (Ids{"C", "D"}));
    EXPECT_EQ(inventory.GetCurrentMoney(), 50);
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["D","C","B","A"])");

    TestInventory& again = Restart();
    EXPECT_EQ(again.UnlockedIds(), (Ids{"D", "C", "B", "A"}));  // not granted twice
}

TEST_F(InventoryTest, AMoneyRewardIsPaidOnceNotAtEveryStart) {
    // Replaces the fixture's reward A with a second money reward. It is written before Start so
    // that the series is read with it.
    WriteAsset("Data/Levels/L4", R"({"type": "Level", "LevelReward": "Data/Inventory/Items/Coins"})");
    Prefs::SetInt("zadnjo_nivo", 4);  // rewards C, D, Coins (L3)
    EXPECT_EQ(Start().GetCurrentMoney(), 75);
    // This key counts the money rewards paid so far. The unlocked list can't serve for that,
    // because money isn't entered in it.
    EXPECT_EQ(Prefs::GetInt("keshkolica_nagradi"), 1);
    EXPECT_EQ(Restart().GetCurrentMoney(), 75);
    // The index lies past the end of the five levels, so both money rewards are earned; one is
    // counted as paid, and the other takes 75 to 100.
    Prefs::SetInt("zadnjo_nivo", 99);  // now also Coins (L4): only that one is new
    EXPECT_EQ(Restart().GetCurrentMoney(), 100);
    EXPECT_EQ(Restart().GetCurrentMoney(), 100);
    EXPECT_EQ(Prefs::GetInt("keshkolica_nagradi"), 2);
    // The count goes together with the level keys. Left behind, it would hold back the money
    // rewards of the new run.
    InventorySettings::ClearLastCompletedLevel();  // progress reset: the rewards are earned anew
    EXPECT_FALSE(Prefs::HasKey("keshkolica_nagradi"));
}

// A level's reward comes with its completion, each reward once: two runs through the series (it wraps to
// its first level) unlock each item once and pay the money reward once, and a start after the wrap,
// whose rule grants nothing for index 0, takes nothing away.
TEST_F(InventoryTest, ACompletedLevelsRewardIsGrantedAtOnceAndOnlyOnce) {
    TestInventory& inventory = Start();  // a clean store: nothing earned yet
    Ids raised;
    std::vector<int> changes;
    inventory.OnItemUnlocked.AddListener([&](std::string id) { raised.push_back(id); });
    inventory.OnMoneyChanged.AddListener([&](int change) { changes.push_back(change); });
    std::vector<Ids> unlockedWhenCompleted;
    // Copies the list inside the event, which shows whether the reward was already there when
    // listeners ran.
    inventory.OnLevelCompleted.AddListener([&](int) { unlockedWhenCompleted.push_back(inventory.UnlockedIds()); });

    // Five levels played twice make ten completions. In the second run C, D and the money are
    // already owned or counted, so no further event is raised.
    for (int run = 0; run < 2; ++run)
        for (int index = 0; index < 5; ++index) inventory.SaveLastCompletedLevelIndex(index);
    EXPECT_EQ(raised, (Ids{"C", "D"})) << "A was the player's from the start";
    EXPECT_EQ(analytics->unlocked, (Ids{"C", "D"}));
    EXPECT_EQ(changes, (std::vector<int>{25}));
    EXPECT_EQ(inventory.GetCurrentMoney(), 75);
    EXPECT_EQ(Prefs::GetInt("keshkolica_nagradi"), 1);
    ASSERT_EQ(unlockedWhenCompleted.size(), 10u);
    EXPECT_EQ(unlockedWhenCompleted[0], (Ids{"C", "B", "A"})) << "granted before OnLevelCompleted";
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["D","C","B","A"])");

    ASSERT_EQ(Prefs::GetInt("zadnjo_nivo"), 4);
    // Stores the wrapped index 0, for which the next start grants nothing; the items and the money
    // have to come from their own keys.
    inventory.SaveLastCompletedLevelIndex(0);
    TestInventory& again = Restart();
    EXPECT_EQ(again.UnlockedIds(), (Ids{"D", "C", "B", "A"}));
    EXPECT_EQ(again.GetCurrentMoney(), 75);
    // Index 3 is the first money level of the series and one money reward is counted as paid, so
    // the balance stays at 75.
    again.SaveLastCompletedLevelIndex(3);  // the money level of a later run
    EXPECT_EQ(again.GetCurrentMoney(), 75);
}

TEST_F(InventoryTest, LevelRewardBoundIsStrict) {
    struct Case {
        int lastCompleted;
        Ids expected;
    };
    // A level counts when its index is below the last completed one: 0 gives nothing, 1 gives L0,
    // and 3 gives L0 to L2, where L1 has no reward to add. For 99 the series ends the list after
    // five levels.
    for (const Case& c : {Case{-1, {}}, Case{0, {}}, Case{1, {"C"}}, Case{3, {"C", "D"}},
                          Case{99, {"C", "D", "Money_Coins_25", "A"}}}) {
        Ids found;
        // Called without an inventory, so the result includes A and money; leaving out what the
        // player already has is not the strategy's part.
        for (IInventoryItem* item : LevelBasedInventoryUpgradeStrategy().GetItemsToUnlockOnUpdate(c.lastCompleted))
            found.push_back(item->GetUniqueId());
        EXPECT_EQ(found, c.expected) << c.lastCompleted;
    }
}

TEST_F(InventoryTest, NoLevelSeriesGrantsNothing) {
    // The settings load but name no series, so index 3 would earn C and D and yet nothing is
    // granted.
    WriteAsset("LevelFlowSettings", R"({"type": "LevelFlowSettings"})");
    Prefs::SetInt("zadnjo_nivo", 3);
    Engine::LogCapture log;
    TestInventory& inventory = Start();
    EXPECT_EQ(log.Count(LogLevel::Error, "No level series set in Level Flow Settings. Bailing on inventory upgrade."), 1);
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));
}

TEST_F(InventoryTest, MissingStrategyIsLoggedAndGrantsNothing) {
    TestInventory::withStrategy = false;
    Prefs::SetInt("zadnjo_nivo", 3);
    Engine::LogCapture log;
    TestInventory& inventory = Start();
    EXPECT_EQ(log.Count(LogLevel::Error, "Missing inventory upgrade strategy"), 1);
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));
    // In FirstStartOnACleanStore the first frame writes this key. Without a strategy that step
    // ends early and the list stays unwritten.
    EXPECT_FALSE(Prefs::HasKey("torbicka"));
    inventory.UpdateMoney(1);  // everything else works
    EXPECT_EQ(inventory.GetCurrentMoney(), 51);
}

TEST_F(InventoryTest, GameInventoryWarnsAboutTheDefaultStrategy) {
    Prefs::SetInt("zadnjo_nivo", 1);
    Engine::LogCapture log;
    // Uses the game's inventory directly instead of Start, so neither TestInventory nor the
    // recorder exists here.
    GleamInventory::AddInventoryOnSceneIfMissing();
    app->Step();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Using default implementation of the 'GleamInventory.GetUpgradeStrategy()' framework method - "
                        "which always returns new LevelBasedInventoryUpgradeStrategy(). Override if necessary."),
              1);
    ASSERT_NE(GleamInventory::Instance(), nullptr);
    // Index 1 earns the reward of L0, which is C, so the default strategy works as well as
    // warning.
    EXPECT_TRUE(GleamInventory::Instance()->IsUnlocked(Item("C")));
    // No analytics manager here: the unlock is still saved.
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["C","B","A"])");
}

// A damaged store: the value is kept under a backup key, the error names the key, and the inventory
// starts from the defaults of a missing key.
TEST_F(InventoryTest, DamagedStoredValuesAreBackedUpAndDefaultsUsed) {
    struct Case {
        const char* key;
        Engine::PrefValue stored;
        // For the two level keys this text names the key again, as the message for them does; the
        // other keys' texts don't.
        const char* problem;
    };
    const Case cases[] = {
        {"torbicka", std::string("[\"C\","), "not a JSON array of strings (not valid JSON)"},
        {"torbicka", std::string(R"({"C":1})"), "not a JSON array of strings (a JSON object)"},
        {"torbicka", std::string(R"(["C",2])"), "not a JSON array of strings (element 1 is a number)"},
        {"torbicka", 12, "not a JSON array of strings (it holds an int)"},
        {"vec_videno", std::string("C"), "not a JSON array of strings (not valid JSON)"},
        {"keshkolica", std::string("lots"), "not an int (it holds a string)"},
        {"keshkolica", 2147483647, "out of range (2147483647; expected -1000000000 to 1000000000)"},
        {"zadnjo_nivo", 2.5f, "'zadnjo_nivo' is not an int (it holds a float)"},
        {"zadnjo_nivo", 2147483647, "'zadnjo_nivo' is out of range (2147483647; expected -1 to 1000000)"},
        {"zadnjo_nivo", -5, "'zadnjo_nivo' is out of range (-5; expected -1 to 1000000)"},
        {"zadnjo_nivo_za_pokazuenje", 0,
         "'zadnjo_nivo_za_pokazuenje' is out of range (0; expected 1 to 1000000000)"},
        {"zadnjo_nivo_za_pokazuenje", -5,
         "'zadnjo_nivo_za_pokazuenje' is out of range (-5; expected 1 to 1000000000)"},
        {"zadnjo_nivo_za_pokazuenje", 2147483647,
         "'zadnjo_nivo_za_pokazuenje' is out of range (2147483647; expected 1 to 1000000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The application is replaced before the store is emptied, so each case loads into a new
        // inventory. Emptying also removes the last case's backup, which would otherwise push the
        // next one for the same key to another name.
        StartApplication();
        Prefs::DeleteAll();
        // Goes to the backend because the stored value may be a string, an int or a float, and the
        // backup is compared by type and value.
        Prefs::Backend().Set(c.key, c.stored);
        Engine::LogCapture log;
        TestInventory& inventory = Start();
        EXPECT_EQ(log.CountContaining(LogLevel::Error, std::string("Stored value '") + c.key + "' is damaged: " +
                                                            c.problem + ". A copy is kept under '" + c.key +
                                                            ".damaged'"),
                  1);
        EXPECT_EQ(Prefs::Backend().Get(std::string(c.key) + ".damaged"), std::optional(c.stored));
        // The store held nothing but the damaged value, so the expected state is that of a clean
        // store whichever key was hit.
        EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));
        EXPECT_EQ(inventory.ViewedIds(), (Ids{"A", "B"}));
        EXPECT_EQ(inventory.GetCurrentMoney(), 50);
        EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    }
}

// The index and the shown number say one thing: a damaged one never leaves the other to play on alone
// (level 12 shown as "LEVEL 1").
TEST_F(InventoryTest, ADamagedLevelKeyResetsBothLevelKeys) {
    // Each pair is an index and a shown number with one damaged side: a string, or an int above
    // the allowed range. The values 11 and 13 are valid by themselves.
    const std::pair<Engine::PrefValue, Engine::PrefValue> pairs[] = {
        {11, std::string("13")},
        {11, 2147483647},
        {2147483647, 13},
        {std::string("eleven"), 13},
    };
    for (const auto& [index, number] : pairs) {
        StartApplication();
        Prefs::DeleteAll();
        Prefs::Backend().Set("zadnjo_nivo", index);
        Prefs::Backend().Set("zadnjo_nivo_za_pokazuenje", number);
        Engine::LogCapture log;
        TestInventory& inventory = Start();
        EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
        EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 1);
        // Both values are backed up, the valid one too, since it is reset along with the other and
        // would be lost.
        EXPECT_EQ(Prefs::Backend().Get("zadnjo_nivo.damaged"), std::optional(index));
        EXPECT_EQ(Prefs::Backend().Get("zadnjo_nivo_za_pokazuenje.damaged"), std::optional(number));
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored value 'zadnjo_nivo' is damaged"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored value 'zadnjo_nivo_za_pokazuenje' is damaged"), 1);
        // One error for each key, so the log also tells why a valid value was dropped.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "both level keys reset together"), 2);
        inventory.SaveLastCompletedLevelIndex(0);
        // The reset puts the number back to 1 and this one save makes it 2.
        EXPECT_EQ(Prefs::GetInt("zadnjo_nivo_za_pokazuenje"), 2) << "play goes on from the first level";
    }
}

TEST_F(InventoryTest, AnOutOfRangeCountOfPaidRewardsIsDamaged) {
    Prefs::SetInt("zadnjo_nivo", 4);
    Prefs::SetInt("zadnjo_nivo_za_pokazuenje", 5);
    // A count can't be negative. The levels below index 4 hold one money reward, Coins at L3, so
    // counting from zero pays it and stores 1.
    Prefs::SetInt("keshkolica_nagradi", -1);
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored value 'keshkolica_nagradi' is damaged: out of range (-1;"),
              1);
    EXPECT_EQ(Prefs::GetInt("keshkolica_nagradi.damaged"), -1);
    EXPECT_EQ(Prefs::GetInt("keshkolica_nagradi"), 1) << "counted again from none paid";
}

TEST_F(InventoryTest, AnEarlierBackupIsNeverOverwritten) {
    Prefs::SetString("torbicka.damaged", "first damage");
    Prefs::SetString("torbicka", "second damage");
    // The stored text isn't JSON, so it needs a backup, but the plain backup name is taken and the
    // copy goes under ".damaged.2". The key itself then gets the default list in the first frame.
    Start();
    EXPECT_EQ(Prefs::GetString("torbicka.damaged"), "first damage");
    EXPECT_EQ(Prefs::GetString("torbicka.damaged.2"), "second damage");
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["B","A"])");
}

TEST_F(InventoryTest, WithoutSettingsNothingStoredIsOverwritten) {
    WriteAsset("InventorySettings", R"({"type": "InventorySettings"})");  // no initialInventory
    Prefs::SetString("torbicka", R"(["C"])");
    Prefs::SetInt("keshkolica", 9);
    Engine::LogCapture log;
    TestInventory& inventory = Start();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "InventorySettings names no initialInventory"), 1);
    // The inventory exists but stays unloaded. Changes throw instead of being saved, because
    // writing its empty state would replace the player's stored C and 9.
    EXPECT_FALSE(inventory.IsLoaded());
    EXPECT_THROW(inventory.UpdateMoney(5), Engine::InvalidOperationError);
    EXPECT_THROW(inventory.Unlock(std::vector{Item("D")}), Engine::InvalidOperationError);
    // Start has already run the first frame, which normally rewrites this list, so the check
    // covers that step as well as the refused calls.
    EXPECT_EQ(Prefs::GetString("torbicka"), R"(["C"])");
    EXPECT_EQ(Prefs::GetInt("keshkolica"), 9);
}

}  // namespace
