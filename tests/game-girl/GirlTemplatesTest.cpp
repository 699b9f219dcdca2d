// Every girl template builds from its art with nothing missing, in the art's drawing order, and each girl
// asset is found by its address.
#include <map>

#include "engine/render/Sprite.h"
#include "Game/Girl/GirlAsset.h"
#include "Game/Girl/GirlSFXPlayer.h"
#include "Plinth/ResourceableAssets/Resourceables.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using GirlTemplatesTest = GirlFixture;

// Back to front, as the art is drawn; Freckles only for girls that have them, the tools over everything.
const std::vector<std::string> DrawingOrder = {
    "HairBack", "Body",     "Necklace",       "Head",           "Freckles",       "Blush_L",          "Blush_R",
    "Dirty_Cheeks_L",       "Dirty_Cheeks_R", "EyesBase",       "Eyeshadow_L",    "Eyeshadow_R",      "Dirty_Eyes_L",
    "Dirty_Eyes_R",         "Eyebrows",       "Dirty_Eyebrows_L", "Dirty_Eyebrows_R", "LipsBase",       "Lipstick",
    "Dirty_Lipstick",       "Moustache",      "HairFront",      "HairStyled",     "Earrings",         "Tiara"};

TEST_F(GirlTemplatesTest, EveryGirlBuildsWithAllHerLayersInDrawingOrder) {
    for (std::string_view name : GirlNames) {
        SCOPED_TRACE(std::string(name));
        GirlController* girl = Spawn(std::string(name));
        ASSERT_NE(girl, nullptr);
        Engine::Entity* root = girl->GetEntity();
        ASSERT_TRUE(girl->MasterAnimator() && girl->MasterAnimator()->runtimeAnimatorController());
        ASSERT_TRUE(girl->RigAnimator() && girl->RigAnimator()->runtimeAnimatorController());
        ASSERT_TRUE(girl->ToolsAnimator() && girl->ToolsAnimator()->runtimeAnimatorController());
        EXPECT_NE(root->GetComponent<GirlSFXPlayer>(), nullptr);

        std::map<std::string, Engine::SpriteRenderer*> layers;
        int tools = 0;
        for (auto* renderer : root->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
            EXPECT_TRUE(renderer->sprite) << renderer->GetName() << " has no picture";
            if (renderer->GetName() == "Prop")
                ++tools;
            else
                layers[renderer->GetName()] = renderer;
        }
        EXPECT_EQ(tools, 8);  // seven tools and the sparkle
        int last = -1000;
        for (const std::string& layer : DrawingOrder) {
            if (layer == "Freckles" && name != "Ava") {
                EXPECT_EQ(layers.count(layer), 0u);
                continue;
            }
            ASSERT_EQ(layers.count(layer), 1u) << layer;
            EXPECT_GT(layers[layer]->sortingOrder, last) << layer << " drawn out of order";
            last = layers[layer]->sortingOrder;
        }
        for (auto* prop : root->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
            if (prop->GetName() == "Prop") {
                EXPECT_GT(prop->sortingOrder, last) << "a tool under her face";
            }
        }

        for (GirlSlot slot : AllGirlSlots) {
            ASSERT_TRUE(girl->Renderers()[slot]) << GirlSlotName(slot);
            EXPECT_EQ(girl->Renderers()[slot].Get(), layers[std::string(GirlSlotName(slot))]) << GirlSlotName(slot);
        }
        // Her own pictures, not another girl's.
        EXPECT_EQ(layers["Head"]->sprite.Get(),
                  Engine::Resources::Load<Engine::Sprite>("art/girls/" + std::string(name) + "/Head.svg").Get());
        app->Step();  // the animators bind their tracks: a path missing from this girl would warn
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0);
}

TEST_F(GirlTemplatesTest, EachGirlAssetIsFoundByItsAddressAndInstantiatesItsGirl) {
    using namespace Marlow::Plinth::ResourceableAssets;
    for (std::string_view name : GirlNames) {
        SCOPED_TRACE(std::string(name));
        // A level names its girl by her inventory item, which is her address.
        auto address = Engine::Resources::Load<Marlow::Trellis::Inventory::DisplayableInventoryItem>(
            "Data/Inventory/Items/" + std::string(name));
        ASSERT_TRUE(address);
        Engine::Ref<GirlAsset> asset = Resourceables::Load<GirlAsset>(address);
        ASSERT_TRUE(asset);
        EXPECT_TRUE(asset->GetAddress() == ResourceableAddress(address));
        ASSERT_TRUE(asset->GirlController);
        GirlController* girl = Engine::Instantiate<GirlController>(asset->GirlController);
        ASSERT_NE(girl, nullptr);
        EXPECT_EQ(girl->GetEntity()->GetName(), std::string(name));
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
