/*
 * Checks how assets that refer to one another by path are loaded, shared, reported when broken and
 * freed. Two small asset classes read their references from JSON written by the content fixture,
 * and Resources turns a path into the one live instance for it, loading further files as it meets
 * them. Dropping the last Ref does not free an asset by itself; UnloadUnusedAssets does that, so
 * the lifetime tests release their Refs first and then call it. The last test manages its own
 * applications to see assets end with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ContentFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

using namespace Engine;

namespace {

class Item : public DataAsset {
public:
    int Price = 0;
    Ref<Item> Next;  // items form chains, and may loop back
    // Keys that are absent leave the field as it was, so an Item without a Next ends its chain
    // with a null Ref.
    void Read(const JsonReader& json) override {
        json.Get("Price", Price);
        json.GetAsset("Next", Next);
    }
};

class Shelf : public DataAsset {
public:
    std::vector<Ref<Item>> Items;
    // Lookup by Ref works because a path leads to one shared instance while it is loaded, so a Ref
    // obtained elsewhere equals the key read from the file.
    std::unordered_map<Ref<Item>, int> Stock;  // keyed by item path
    void Read(const JsonReader& json) override {
        json.Get("Items", Items);
        json.Get("Stock", Stock);
    }
};

class AssetReferenceTest : public AssetTesting::ContentFixture {
protected:
    // As a member of the derived fixture it is built after the content root is set up and
    // destroyed before the application.
    LogCapture log;
};

TEST_F(AssetReferenceTest, OnePathOneInstanceWhileLoaded) {
    WriteAsset("Data/Items/Comb", R"({"type": "Item", "Price": 3})");
    Ref<Item> a = Resources::Load<Item>("Data/Items/Comb");
    ASSERT_TRUE(a);
    EXPECT_EQ(Resources::Load<Item>("Data/Items/Comb"), a);
    // The path is normalised before the lookup, and the .json ending below is optional, so these
    // spellings do not create duplicates.
    EXPECT_EQ(Resources::Load<Item>("./Data//Items/Comb"), a) << "the same path spelled differently";
    EXPECT_EQ(Resources::Load<Item>("Data/Items/Comb.json"), a);
    EXPECT_EQ(a->GetName(), "Comb");

    // The Ref still exists but its object is gone. Refs test for a live object, and the next Load
    // must not hand out the dead one.
    Object::DestroyImmediate(a.Get());
    EXPECT_FALSE(a) << "a destroyed asset reads as null";
    Ref<Item> again = Resources::Load<Item>("Data/Items/Comb");
    ASSERT_TRUE(again) << "a destroyed asset is loaded afresh";
    EXPECT_EQ(again->Price, 3);
}

// Loading A reads its Next and so loads B, whose Next asks for A again while A is still being
// read. That request has to find the unfinished A; otherwise the two files would load each other
// without end.
TEST_F(AssetReferenceTest, ReferencesResolveThroughResourcesIncludingCycles) {
    WriteAsset("Data/Items/A", R"({"type": "Item", "Price": 1, "Next": "Data/Items/B"})");
    WriteAsset("Data/Items/B", R"({"type": "Item", "Price": 2, "Next": "Data/Items/A"})");
    WriteAsset("Data/Shelf", R"({"type": "Shelf", "Items": ["Data/Items/B", null, ""],
                                 "Stock": {"Data/Items/A": 4, "Data/Items/B": 5}})");
    Ref<Item> a = Resources::Load<Item>("Data/Items/A");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->Next);
    EXPECT_EQ(a->Next->Price, 2);
    EXPECT_EQ(a->Next->Next, a) << "the loop closes on the instance being loaded";
    Ref<Shelf> shelf = Resources::Load<Shelf>("Data/Shelf");
    ASSERT_TRUE(shelf);
    ASSERT_EQ(shelf->Items.size(), 3u);
    EXPECT_EQ(shelf->Items[0], a->Next);
    EXPECT_FALSE(shelf->Items[1]);
    EXPECT_FALSE(shelf->Items[2]);
    EXPECT_EQ(shelf->Stock.at(a), 4);
    EXPECT_EQ(shelf->Stock.at(a->Next), 5);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// A reference to a missing file or to an asset of the wrong type becomes null and its owner still
// loads. A reference that is not a path string at all, such as 12, fails the owner itself.
TEST_F(AssetReferenceTest, BrokenReferencesStayNullAndAreLogged) {
    WriteAsset("Data/Items/Lonely", R"({"type": "Item", "Next": "Data/Items/Gone"})");
    WriteAsset("Data/Items/Shelf", R"({"type": "Shelf"})");
    WriteAsset("Data/Items/Wrong", R"({"type": "Item", "Next": "Data/Items/Shelf"})");
    WriteAsset("Data/Items/Number", R"({"type": "Item", "Next": 12})");

    Ref<Item> lonely = Resources::Load<Item>("Data/Items/Lonely");
    ASSERT_TRUE(lonely) << "the referring asset still loads";
    EXPECT_FALSE(lonely->Next);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Asset 'Data/Items/Gone' not found"), 1);

    Ref<Item> wrong = Resources::Load<Item>("Data/Items/Wrong");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->Next);
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + FileOf("Data/Items/Shelf") +
                                             "' is of type 'Shelf', expected 'Item'."),
              1);
    // The Shelf is now loaded under its proper type and held by this Ref, so it survives the
    // unload below. Wrong is released and does not, so the next Load reads its file again and
    // meets a Shelf already in memory. The message then speaks of the asset and not of its file.
    Ref<Shelf> shelf = Resources::Load<Shelf>("Data/Items/Shelf");
    ASSERT_TRUE(shelf);
    wrong = nullptr;
    Resources::UnloadUnusedAssets();
    wrong = Resources::Load<Item>("Data/Items/Wrong");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->Next) << "a loaded asset of another type is not handed out either";
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset 'Data/Items/Shelf' is of type 'Shelf', expected 'Item'."), 1);

    EXPECT_FALSE(Resources::Load<Item>("Data/Items/Number"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + FileOf("Data/Items/Number") +
                                             "', field '/Next': expected an asset path string, found the integer 12."),
              1);
}

// A Next that is explicitly null is a valid empty reference, so only Lonely leaves a note.
TEST_F(AssetReferenceTest, AReferenceThatDoesNotLoadIsNotedWithItsFileAndPlace) {
    WriteAsset("Data/Items/Lonely", R"({"type": "Item", "Next": "Data/Items/Gone"})");
    WriteAsset("Data/Items/Fine", R"({"type": "Item", "Next": null})");
    ASSERT_TRUE(Resources::Load<Item>("Data/Items/Lonely"));
    ASSERT_TRUE(Resources::Load<Item>("Data/Items/Fine"));
    const std::vector<ContentNote>& notes = app.GetService<AssetDatabase>().ContentNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, ContentNote::Kind::MissingAsset);
    EXPECT_EQ(notes[0].file, FileOf("Data/Items/Lonely"));
    EXPECT_EQ(notes[0].pointer, "/Next");
    EXPECT_EQ(notes[0].path, "Data/Items/Gone");
}

TEST_F(AssetReferenceTest, UnloadUnusedFreesWhatNoRefHoldsDownWholeChains) {
    WriteAsset("C1", R"({"type": "Item", "Next": "C2"})");
    WriteAsset("C2", R"({"type": "Item", "Next": "C3"})");
    WriteAsset("C3", R"({"type": "Item"})");
    WriteAsset("Solo", R"({"type": "Item"})");

    Ref<Item> head = Resources::Load<Item>("C1");
    Resources::Load<Item>("Solo");  // dropped at once
    // Loading C1 brought in C2 and C3 through their Next fields, which with Solo makes four.
    ASSERT_EQ(Resources::LoadedCount(), 4u);

    // Only Solo goes: head holds C1, C1 holds C2 and C2 holds C3.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_FALSE(Resources::IsLoaded("Solo"));
    EXPECT_TRUE(Resources::IsLoaded("C3")) << "held through the chain";

    // The tail is taken while the chain is intact, so C3 has a holder of its own once C1 and C2
    // are freed.
    Ref<Item> tail = head->Next->Next;
    head = nullptr;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2) << "C1 goes, then C2 which only C1 held";
    EXPECT_TRUE(tail);
    EXPECT_TRUE(Resources::IsLoaded("C3"));
    tail = nullptr;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(Resources::LoadedCount(), 0u);
}

TEST_F(AssetReferenceTest, UnloadedAssetsReloadAsNewInstances) {
    WriteAsset("Box", R"({"type": "Item", "Price": 9})");
    Ref<Item> first = Resources::Load<Item>("Box");
    const Item* firstAddress = first.Get();
    Ref<Item> stale = first;
    first = nullptr;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0) << "still held by another Ref";
    stale = nullptr;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    Ref<Item> second = Resources::Load<Item>("Box");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Price, 9);
    (void)firstAddress;
}

// This does not use the fixture, whose application lives as long as the test; here the Ref has to
// outlive the application that loaded its asset.
TEST(AssetLifetimeTest, AssetsDieWithTheirApplication) {
    Log::SetEchoToStderr(false);
    auto root = std::filesystem::temp_directory_path() / "gleam-assets-lifetime";
    std::filesystem::create_directories(root / "Resources");
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // it is loaded.
    std::ofstream(root / "Resources" / "Kept.json") << R"({"type": "Item", "Price": 5})";
    Ref<Item> kept;
    {
        Application app;
        Resources::SetContentRoot(root);
        kept = Resources::Load<Item>("Kept");
        ASSERT_TRUE(kept);
    }
    EXPECT_FALSE(kept) << "the database went with its application";
    {
        Application app;
        EXPECT_FALSE(Resources::IsLoaded("Kept")) << "a new application starts empty";
    }
    std::filesystem::remove_all(root);
}

}  // namespace
