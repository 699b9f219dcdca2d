// Progress stored under an earlier layout of the level series (or beyond the series' end) continues at
// a sensible level of the series the game starts with, keeping the level number, the items and the
// money, in one save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Trellis/Inventory/Inventory.h"
#include "Trellis/Inventory/LevelBasedInventoryUpgradeStrategy.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/prefs/TempFolder.h"
#include "tests/trellis-economy/EconomyFixture.h"

using namespace Marlow::Trellis::Inventory;
using Engine::LogLevel;
using Engine::Prefs;

namespace {

class MigratingInventory : public Inventory<MigratingInventory> {
public:
    std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        return std::make_unique<LevelBasedInventoryUpgradeStrategy>();
    }
};

// The series "S2" of eight levels in days of 2, 3 and 3 (first levels 0, 2 and 5), which replaces the
// first layout (no id, 4 levels) and "S1" (20 levels).
class LevelProgressMigrationTest : public EconomyTesting::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        for (int i = 5; i < 8; ++i) WriteAsset("Data/Levels/L" + std::to_string(i), R"({"type": "Level"})");
        WriteAsset("Data/Levels/Series", R"({"type": "LevelSeries", "SeriesId": "S2",
            "EarlierSeries": [{"SeriesId": "", "LevelCount": 4}, {"SeriesId": "S1", "LevelCount": 20}],
            "Days": [{"Levels": ["Data/Levels/L0", "Data/Levels/L1"]},
                     {"Levels": ["Data/Levels/L2", "Data/Levels/L3", "Data/Levels/L4"]},
                     {"Levels": ["Data/Levels/L5", "Data/Levels/L6", "Data/Levels/L7"]}]})");
    }

    MigratingInventory& Start() {
        MigratingInventory::AddInventoryOnSceneIfMissing();
        app->Step();
        return *MigratingInventory::Instance();
    }
};

TEST_F(LevelProgressMigrationTest, StoredProgressContinuesAtASensibleLevel) {
    struct Case {
        const char* what;
        const char* storedSeries;  // null: no series key, as the first layout stored it
        int storedIndex;
        int expectedIndex;
    } cases[] = {
        {"1 of the first layout's 4 done: position 2, the first level of day 2", nullptr, 0, 1},
        {"2 of 4 done: position 4, still day 2", nullptr, 1, 1},
        {"the first layout finished: the first level of the last day", nullptr, 3, 4},
        {"beyond the first layout's end: as finished", nullptr, 50, 4},
        {"1 of S1's 20 done: position 0, yet not the first level again", "S1", 0, 0},
        {"10 of S1's 20 done: position 4, day 2", "S1", 9, 1},
        {"an id the series does not name: the next position's day", "Elsewhere", 2, 1},
        {"this series: left alone", "S2", 5, 5},
        {"beyond this series' end: the first level of the last day", "S2", 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        Prefs::SetInt("zadnjo_nivo", c.storedIndex);
        Prefs::SetInt("zadnjo_nivo_za_pokazuenje", c.storedIndex + 12);  // a player who went round once
        Prefs::SetInt("keshkolica", 340);
        Prefs::SetInt("keshkolica_nagradi", 1);  // the money reward of L3 was paid in the earlier layout
        Prefs::SetString("torbicka", R"(["D","C","B","A"])");
        if (c.storedSeries) Prefs::SetString("zadnjo_nivo_serija", c.storedSeries);
        Engine::LogCapture log;
        StartApplication();
        MigratingInventory& inventory = Start();
        EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), c.expectedIndex);
        EXPECT_EQ(Prefs::GetString("zadnjo_nivo_serija"), "S2");
        EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), c.storedIndex + 12) << "the number goes on";
        EXPECT_EQ(inventory.GetCurrentMoney(), 340);
        EXPECT_EQ(inventory.UnlockedIds(), (std::vector<std::string>{"D", "C", "B", "A"}));
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "The stored level progress"),
                  c.storedIndex == c.expectedIndex && c.storedSeries && std::string(c.storedSeries) == "S2" ? 0 : 1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

TEST_F(LevelProgressMigrationTest, ANewPlayerAndLaterCompletionsCountInTheSeries) {
    MigratingInventory& inventory = Start();
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_FALSE(Prefs::HasKey("zadnjo_nivo_serija")) << "nothing to carry over, nothing written";
    inventory.SaveLastCompletedLevelIndex(0);
    EXPECT_EQ(Prefs::GetString("zadnjo_nivo_serija"), "S2");
    InventorySettings::ClearLastCompletedLevel();
    EXPECT_FALSE(Prefs::HasKey("zadnjo_nivo_serija"));
}

TEST_F(LevelProgressMigrationTest, ADamagedSeriesIdIsKeptAsideAndReadAsTheFirstLayout) {
    Prefs::SetInt("zadnjo_nivo", 3);
    Prefs::SetInt("zadnjo_nivo_serija", 7);
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored value 'zadnjo_nivo_serija' is damaged"), 1);
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo_serija.damaged"), 7);
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo"), 4) << "as the first layout finished";
    EXPECT_EQ(Prefs::GetString("zadnjo_nivo_serija"), "S2");
}

// A store file as the first layout's game left it: the carried-over index and the series id reach the
// file in one flush when the inventory is created.
TEST_F(LevelProgressMigrationTest, TheMoveIsOneSaveOfTheStoreFile) {
    TempFolder folder;
    {
        Engine::SqlitePrefsBackend old(folder.Path());
        old.Set("zadnjo_nivo", 3);
        old.Set("zadnjo_nivo_za_pokazuenje", 5);
        old.Set("keshkolica", 120);
    }
    auto store = std::make_unique<Engine::SqlitePrefsBackend>(folder.Path());
    Engine::SqlitePrefsBackend& file = *store;
    Prefs::Use(std::move(store));
    const long long before = file.FlushCount();
    MigratingInventory::AddInventoryOnSceneIfMissing();  // creation, before the first frame's rewards
    EXPECT_EQ(file.FlushCount() - before, 1);
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo"), 4);
    app.reset();
    Prefs::Use(nullptr);
    Engine::SqlitePrefsBackend reopened(folder.Path());
    EXPECT_EQ(std::get<int>(*reopened.Get("zadnjo_nivo")), 4);
    EXPECT_EQ(std::get<std::string>(*reopened.Get("zadnjo_nivo_serija")), "S2");
    EXPECT_EQ(std::get<int>(*reopened.Get("zadnjo_nivo_za_pokazuenje")), 5);
    EXPECT_EQ(std::get<int>(*reopened.Get("keshkolica")), 120);
}

}  // namespace
