#pragma once
// EconomyFixture: a headless application over a temporary content root holding a small economy and a
// small level series, and an in-memory preferences store.
//
// Content:
//   items A, B, C, D (collectable) and Coins (money, Amount 25); collection "Girls" = [A, B, C, D]
//   InitialInventory: InitialMoney 50, initial items A then B
//   LevelFlowSettings -> series of two days: [L0 reward C, L1 no reward, L2 reward D], [L3 reward Coins, L4 reward A]
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "Trellis/Inventory/InventoryItemRef.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

namespace EconomyTesting {

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        Marlow::Trellis::Inventory::RegisterInventoryItemTypes();
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("gleam-economy-" + std::to_string(rd()) + std::to_string(rd()));
        WriteContent();
        StartApplication();
    }

    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A new application over the same content and the same stored preferences: a restart of the game.
    void StartApplication() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Resources::SetContentRoot(root);
    }

    void WriteAsset(const std::string& path, const std::string& json) {
        auto file = root / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << json;
    }

    void WriteContent() {
        for (const char* id : {"A", "B", "C", "D"})
            WriteAsset(std::string("Data/Inventory/Items/") + id,
                       std::string(R"({"type": "DisplayableInventoryItem", "UniqueId": ")") + id + "\"}");
        WriteAsset("Data/Inventory/Items/Coins", R"({"type": "MoneyInventoryItem", "UniqueId": "Money_Coins_25", "Amount": 25})");
        WriteAsset("Data/Inventory/Girls", R"({"type": "InventoryItemCollection", "items": [
            "Data/Inventory/Items/A", "Data/Inventory/Items/B", "Data/Inventory/Items/C", "Data/Inventory/Items/D"]})");
        WriteAsset("Data/Inventory/Repository", R"({"type": "ItemCollectionRepository",
            "collectionsByType": [{"key": "Girls", "value": "Data/Inventory/Girls"}]})");
        WriteAsset("Data/Inventory/Initial", R"({"type": "InitialInventory", "InitialMoney": 50,
            "InitialUnlockedInventoryItems": ["Data/Inventory/Items/A", "Data/Inventory/Items/B"]})");
        WriteAsset("InventorySettings", R"({"type": "InventorySettings", "initialInventory": "Data/Inventory/Initial",
            "itemCollectionRepository": "Data/Inventory/Repository"})");

        WriteAsset("Data/Levels/L0", R"({"type": "Level", "LevelReward": "Data/Inventory/Items/C"})");
        WriteAsset("Data/Levels/L1", R"({"type": "Level"})");
        WriteAsset("Data/Levels/L2", R"({"type": "Level", "LevelReward": "Data/Inventory/Items/D"})");
        WriteAsset("Data/Levels/L3", R"({"type": "Level", "LevelReward": "Data/Inventory/Items/Coins"})");
        WriteAsset("Data/Levels/L4", R"({"type": "Level", "LevelReward": "Data/Inventory/Items/A"})");
        WriteAsset("Data/Levels/Series", R"({"type": "LevelSeries", "Days": [
            {"Levels": ["Data/Levels/L0", "Data/Levels/L1", "Data/Levels/L2"]},
            {"Levels": ["Data/Levels/L3", "Data/Levels/L4"]}]})");
        WriteAsset("LevelFlowSettings", R"({"type": "LevelFlowSettings", "levelSeries": "Data/Levels/Series"})");
    }

    std::unique_ptr<Engine::Application> app;
    std::filesystem::path root;
};

}  // namespace EconomyTesting
