/*
 * Loads the real inventory settings without the economy fixture and walks from them to the
 * collection of girls, checking each link before following it. A missing link ends the test at its
 * ASSERT, since the lines below it dereference the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Inventory/ItemCollectionTypes.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Inventory/InventoryItemRef.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssetLoaders.h"

using namespace Marlow::Trellis::Inventory;

namespace {

// The game's own economy content loads without a complaint: every girl is an item with an id and a picture.
TEST(EconomyContentTest, TheGirlsAreCollectableItemsWithIcons) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    Engine::RegisterRenderAssetLoaders();
    RegisterInventoryItemTypes();
    // Capturing starts before the settings are requested, so errors logged during the walk below
    // count in the final check.
    Engine::LogCapture log;

    InventorySettings* settings = InventorySettings::GlobalInstance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->InitialInventory(), nullptr);
    ASSERT_NE(settings->RVLockedLevelRewards(), nullptr);
    ASSERT_NE(settings->ItemCollectionRepository(), nullptr);
    InventoryItemCollection* girls = settings->ItemCollectionRepository()->GetCollection(ItemCollectionTypes::Girls);
    ASSERT_NE(girls, nullptr);

    std::vector<std::string> ids;
    for (const InventoryItemRef& item : *girls) {
        // The cast yields null both for an item that failed to load and for one of another type,
        // and either ends the test.
        auto* girl = dynamic_cast<DisplayableInventoryItem*>(item.Get());
        ASSERT_NE(girl, nullptr);
        EXPECT_TRUE(girl->GetIcon()) << girl->GetUniqueId();
        ids.push_back(girl->GetUniqueId());
    }
    // Comparing whole lists fixes the order of the collection as well as its members, so adding or
    // moving a girl means changing this line.
    EXPECT_EQ(ids, (std::vector<std::string>{"Girl_Ava", "Girl_Mira", "Girl_Zoe", "Girl_Lena"}));
    ASSERT_EQ(settings->InitialInventory()->InitialUnlockedInventoryItems.size(), 1u);
    EXPECT_EQ(settings->InitialInventory()->InitialUnlockedInventoryItems[0]->GetUniqueId(), "Girl_Ava");
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
