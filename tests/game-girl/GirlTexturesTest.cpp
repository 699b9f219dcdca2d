// SetupTextures paints a level's face textures on the slot renderers' own material instances.
#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/render/Sprite.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using GirlTexturesTest = GirlFixture;

// The tests compare pictures by pointer, which relies on loading the same path twice giving the
// same object.
Engine::Ref<Engine::Texture> Picture(const std::string& path) { return Engine::Resources::Load<Engine::Texture>(path); }

// What a slot renderer draws: its material's texture, else its sprite's.
const Engine::Texture* Drawn(Engine::Renderer* renderer) {
    // Reading the shared material creates no instance, so looking at a renderer doesn't disturb
    // the HasMaterialInstance checks. Once a slot has been painted, the same call yields the
    // painted material.
    const Engine::Material* material = renderer->sharedMaterial();
    if (material && material->mainTexture) return material->mainTexture.Get();
    // A renderer that is no SpriteRenderer and has no material texture yields null.
    auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer);
    return sprite ? sprite->sprite.Get() : nullptr;
}

TEST_F(GirlTexturesTest, NoTexturesChangeNoRenderer) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    // Filled in AllGirlSlots order and later read by the slot's enum value, so that list must
    // follow the enum's order from 0.
    std::vector<const Engine::Texture*> before;
    for (GirlSlot slot : AllGirlSlots) before.push_back(Drawn(girl->Renderers()[slot].Get()));

    girl->SetupTextures(GirlTextures{});

    for (GirlSlot slot : AllGirlSlots) {
        Engine::Renderer* renderer = girl->Renderers()[slot].Get();
        // An empty texture must skip its slot entirely: a material instance made without need
        // would fail here even if the picture stayed the same.
        EXPECT_FALSE(renderer->HasMaterialInstance()) << GirlSlotName(slot);
        EXPECT_EQ(Drawn(renderer), before[static_cast<int>(slot)]) << GirlSlotName(slot);
    }
}

TEST_F(GirlTexturesTest, OnlyTheGivenSlotChangesAndOtherGirlsAreUntouched) {
    GirlController* girl = Spawn("Ava");
    GirlController* twin = Spawn("Ava");  // the same template: the same kind of shared material
    GirlController* other = Spawn("Lena");
    ASSERT_TRUE(girl && twin && other);
    GirlTextures textures;
    textures.Lipstick = Picture("art/girls/common/Lipstick_Red.svg");
    ASSERT_TRUE(textures.Lipstick);

    girl->SetupTextures(textures);

    for (GirlSlot slot : AllGirlSlots) {
        Engine::Renderer* renderer = girl->Renderers()[slot].Get();
        if (slot == GirlSlot::Lipstick) {
            EXPECT_TRUE(renderer->HasMaterialInstance());
            // The material's texture takes precedence over the sprite's in Drawn, so this is the
            // red picture although the sprite itself isn't asked about.
            EXPECT_EQ(Drawn(renderer), textures.Lipstick.Get());
        } else {
            EXPECT_FALSE(renderer->HasMaterialInstance()) << GirlSlotName(slot);
            // Had the red texture been written to a material that renderers share, it would turn
            // up here on another slot, or below on the twin.
            EXPECT_FALSE(renderer->sharedMaterial()->mainTexture) << GirlSlotName(slot) << " shares the lips' change";
        }
        // Both are checked for every slot, Lipstick included, since that is where a leaked change
        // would show first.
        for (GirlController* untouched : {twin, other}) {
            Engine::Renderer* r = untouched->Renderers()[slot].Get();
            EXPECT_FALSE(r->HasMaterialInstance()) << GirlSlotName(slot);
            EXPECT_FALSE(r->sharedMaterial()->mainTexture) << GirlSlotName(slot);
        }
    }
    // Her own default lips picture is still what the shared material would show.
    EXPECT_EQ(twin->Renderers().Lipstick.As<Engine::SpriteRenderer>()->sprite.Get(), Picture("art/girls/common/Lipstick.svg").Get());
}

TEST_F(GirlTexturesTest, EverySlotCanBePaintedAndSlotsWithoutARendererAreSkipped) {
    GirlController* girl = Spawn("Zoe");
    ASSERT_NE(girl, nullptr);
    GirlTextures textures;
    // The slot's name doubles as its file name, so Lipstick loads art/girls/common/Lipstick.svg. A
    // new slot needs a picture of that name for this loop to paint it.
    for (GirlSlot slot : AllGirlSlots) textures[slot] = Picture("art/girls/common/" + std::string(GirlSlotName(slot)) + ".svg");
    // Replaces the picture the loop has just set, so one slot is painted with a variant not named
    // after it.
    textures.Moustache = Picture("art/girls/common/Moustache_Dark.svg");
    girl->SetupTextures(textures);
    for (GirlSlot slot : AllGirlSlots) EXPECT_EQ(Drawn(girl->Renderers()[slot].Get()), textures[slot].Get()) << GirlSlotName(slot);

    // A girl with only her lips as a slot renderer.
    auto* lips = Engine::Entity::Create("Lips")->AddComponent<Engine::SpriteRenderer>();
    // Every slot but Lipstick stays without a renderer, while textures holds a picture for all of
    // them. SetupTextures therefore has to pass over a given texture that has nowhere to go.
    GirlRenderers partial;
    partial.Lipstick = lips;
    auto* sparse = Engine::Entity::Create("Sparse Girl")->AddComponent<GirlController>();
    // The three empty arguments leave her without animators, which painting doesn't need.
    sparse->Setup({}, {}, {}, partial);
    EXPECT_NO_THROW(sparse->SetupTextures(textures));
    EXPECT_EQ(Drawn(lips), textures.Lipstick.Get());
}

// The keys are slot names and the values picture paths. Two entries name real pictures and the
// third a missing one, to show that a bad entry doesn't keep the good ones from being read.
TEST_F(GirlTexturesTest, ReadFromALevelsJson) {
    const auto json = nlohmann::json::parse(R"({
        "Lipstick": "art/girls/common/Lipstick_Coral.svg",
        "Dirty_Cheeks_R": "art/girls/common/Dirty_Cheeks_R_Mud.svg",
        "Blush_L": "art/girls/common/NoSuchBlush.svg"
    })");
    GirlTextures textures;
    textures.Read(Engine::JsonReader(json, "Level.json"));
    EXPECT_EQ(textures.Lipstick.Get(), Picture("art/girls/common/Lipstick_Coral.svg").Get());
    EXPECT_EQ(textures.Dirty_Cheeks_R.Get(), Picture("art/girls/common/Dirty_Cheeks_R_Mud.svg").Get());
    // A picture that can't be loaded leaves its slot empty and logs one error naming the file, so
    // SetupTextures would later treat the slot like one that was never given.
    EXPECT_FALSE(textures.Blush_L);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "NoSuchBlush.svg"), 1);
    // Slots absent from the JSON must stay empty too; Blush_L, whose picture failed to load, is
    // among those checked.
    for (GirlSlot slot : AllGirlSlots)
        if (slot != GirlSlot::Lipstick && slot != GirlSlot::Dirty_Cheeks_R) {
            EXPECT_FALSE(textures[slot]) << GirlSlotName(slot);
        }
}

}  // namespace
