/*
 * Writes small JSON assets, loads them as item collections or as a repository of collections, and
 * checks lookup by type, by item and by id. The fixture supplies the items, and each repository
 * test writes its own assets before calling Load, which finds them by path. A rejected asset shows
 * itself in two ways: Load gives back an empty handle, and the log gains exactly one error that
 * names the problem. The last test needs no assets and builds its item by hand.
 */
#include <gtest/gtest.h>

#include "Game/Inventory/ItemCollectionTypes.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Inventory/InventoryItemCollection.h"
#include "Trellis/Inventory/ItemCollectionRepository.h"
#include "Trellis/Inventory/MoneyInventoryItem.h"
#include "Trellis/Levels/Level.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Errors.h"
#include "tests/trellis-economy/EconomyFixture.h"

using namespace Marlow::Trellis::Inventory;
using Engine::LogLevel;
using Engine::Resources;

namespace {

class ItemCollectionRepositoryTest : public EconomyTesting::EconomyFixture {};

TEST_F(ItemCollectionRepositoryTest, FindsCollectionsAndCategoriesInFileOrder) {
    // "Shoes" first in the file, though after "Girls" by name: an item in both is a shoe.
    WriteAsset("Data/Inventory/Shoes", R"({"type": "InventoryItemCollection", "items": ["Data/Inventory/Items/C"]})");
    WriteAsset("Repo", R"({"type": "ItemCollectionRepository", "collectionsByType": [
        {"key": "Shoes", "value": "Data/Inventory/Shoes"}, {"key": "Girls", "value": "Data/Inventory/Girls"}]})");
    auto repository = Resources::Load<ItemCollectionRepository>("Repo");
    ASSERT_TRUE(repository);
    InventoryItemCollection* girls = repository->GetCollection(ItemCollectionTypes::Girls);
    ASSERT_NE(girls, nullptr);
    EXPECT_EQ(girls, (*repository)["Girls"]);
    EXPECT_EQ(girls->Count(), 4);
    EXPECT_EQ((*girls)[1]->GetUniqueId(), "B");
    // Four items have indexes 0 to 3, so 4 is the first past the end. It throws, because a null
    // result would look like a listed null entry.
    EXPECT_THROW((*girls)[4], Engine::ArgumentError);
    EXPECT_EQ(repository->GetCollection("Hats"), nullptr);
    // Starts out non-null, so the check after the failed lookup proves that the out parameter is
    // cleared and not just left alone.
    InventoryItemCollection* found = girls;
    EXPECT_FALSE(repository->TryGetCollection("Hats", found));
    EXPECT_EQ(found, nullptr);

    auto c = Resources::Load<DisplayableInventoryItem>("Data/Inventory/Items/C");
    EXPECT_EQ(repository->GetItemCategory(c.Get()), std::optional<std::string>("Shoes"));
    EXPECT_EQ(repository->GetItemCategory("A"), std::optional<std::string>("Girls"));
    EXPECT_EQ(repository->GetItemCategory("Nobody"), std::nullopt);
    // The typed null selects the overload for an item, not the one for an id. A null item has no
    // category.
    EXPECT_EQ(repository->GetItemCategory(static_cast<const IInventoryItem*>(nullptr)), std::nullopt);

    // Contains is identity: an item object with the same id is not that item.
    DisplayableInventoryItem lookalike;
    lookalike.UniqueId = "C";
    EXPECT_TRUE(repository->GetCollection("Shoes")->Contains(c.Get()));
    EXPECT_FALSE(repository->GetCollection("Shoes")->Contains(&lookalike));
}

TEST_F(ItemCollectionRepositoryTest, ItemListsNameTheirAssetsAndRejectOtherKinds) {
    WriteAsset("Data/Inventory/Mixed", R"({"type": "InventoryItemCollection", "items": [
        "Data/Inventory/Items/Coins", null, "Data/Inventory/Items/A"]})");
    auto mixed = Resources::Load<InventoryItemCollection>("Data/Inventory/Mixed");
    ASSERT_TRUE(mixed);
    EXPECT_NE(dynamic_cast<MoneyInventoryItem*>((*mixed)[0]), nullptr);
    // A null entry keeps its place in the list, so A stays at index 2 and does not move up to 1.
    EXPECT_EQ((*mixed)[1], nullptr);
    EXPECT_EQ((*mixed)[2]->GetUniqueId(), "A");

    // A data asset class known to the registry that is not an item.
    Engine::TypeRegistry::Register<Marlow::Trellis::Levels::Level, Engine::DataAsset>("Level");
    // Unlike the null entry above, one entry of the wrong kind makes the whole collection fail to
    // load.
    WriteAsset("Data/Inventory/Wrong", R"({"type": "InventoryItemCollection", "items": ["Data/Levels/L1"]})");
    Engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<InventoryItemCollection>("Data/Inventory/Wrong"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "asset 'Data/Levels/L1' is a Level, not an inventory item"), 1);
}

TEST_F(ItemCollectionRepositoryTest, ATypeListedTwiceIsAnError) {
    // Both entries name the same collection, so it is the repeated key alone that is refused, even
    // where the two values agree.
    WriteAsset("Repo", R"({"type": "ItemCollectionRepository", "collectionsByType": [
        {"key": "Girls", "value": "Data/Inventory/Girls"}, {"key": "Girls", "value": "Data/Inventory/Girls"}]})");
    Engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<ItemCollectionRepository>("Repo"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "collection type 'Girls' is listed twice"), 1);
}

TEST(MoneyInventoryItemTest, AmountHookNamesTheId) {
    MoneyInventoryItem coins;
    coins.SetName("Coins");
    coins.Amount = 250;
    // Called after both the name and the amount are set, since the id is built from the two.
    coins.OnAmountChanged();
    EXPECT_EQ(coins.GetUniqueId(), "Money_Coins_250");
}

}  // namespace
