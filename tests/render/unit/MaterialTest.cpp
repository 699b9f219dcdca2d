/*
 * Checks how renderers share materials and when they get their own. A renderer starts with a
 * shared material or none; its first GetMaterial call makes a private copy, which it then draws
 * with until a new shared material is set. The tests change one side and look at the other to show
 * that nothing leaks between them. The rest covers what a material stores: named properties,
 * keywords, tags, passes and the render queue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Provides the application that entities need and two textures that differ in address, which is
// what the comparisons go by. The byte counts follow from the sizes: 2 x 2 x 4 = 16 and 1 x 1 x 4
// = 4.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    // Takes the pointer by value and moves it on, so the caller's own pointer stays valid and
    // several renderers can be given the same material.
    SpriteRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> shared) {
        auto* r = Entity::Create(name)->AddComponent<SpriteRenderer>();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
    Application app;
    Texture lips{"Lips", Image{2, 2, std::vector<std::uint8_t>(16, 255)}};
    Texture eyes{"Eyes", Image{1, 1, std::vector<std::uint8_t>(4, 0)}};
};

// Two girls share one face material; each gets her own textures (the level's face textures rely on it).
TEST_F(MaterialTest, InstanceChangesLeaveTheSharedMaterialAndOtherRenderersAlone) {
    auto face = std::make_shared<Material>("Face");
    face->mainTexture = Ref<Texture>(&eyes);
    face->SetFloat("_Glow", 0.5f);
    SpriteRenderer* ava = MakeRenderer("Ava", face);
    SpriteRenderer* mira = MakeRenderer("Mira", face);

    // This call makes the copy, so it is not a plain getter: even code that only wants to read
    // gives the renderer its own material. Use sharedMaterial() to look without copying.
    Material* avaOwn = ava->GetMaterial();
    ASSERT_NE(avaOwn, face.get());
    EXPECT_EQ(avaOwn->GetName(), "Face (Instance)");
    EXPECT_EQ(avaOwn->mainTexture, Ref<Texture>(&eyes)) << "the copy starts as the shared material";
    EXPECT_FLOAT_EQ(avaOwn->GetFloat("_Glow"), 0.5f);

    avaOwn->mainTexture = Ref<Texture>(&lips);
    avaOwn->color = Colors::Red;
    avaOwn->SetFloat("_Glow", 1.0f);

    EXPECT_EQ(face->mainTexture, Ref<Texture>(&eyes));
    EXPECT_EQ(face->color, Colors::White);
    EXPECT_FLOAT_EQ(face->GetFloat("_Glow"), 0.5f);
    // Must be checked before Mira's own GetMaterial call below, which would give her an instance.
    EXPECT_EQ(mira->sharedMaterial(), face.get());
    EXPECT_FALSE(mira->HasMaterialInstance());

    EXPECT_EQ(ava->GetMaterial(), avaOwn) << "later calls return the same instance";
    EXPECT_EQ(ava->sharedMaterial(), avaOwn) << "once made, the instance is what the renderer draws with";

    Material* miraOwn = mira->GetMaterial();
    EXPECT_NE(miraOwn, avaOwn);
    // Mira's copy is taken after Ava's was changed and still has the eyes, so it comes from the
    // shared material and not from the other instance.
    EXPECT_EQ(miraOwn->mainTexture, Ref<Texture>(&eyes));
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsAFreshDefaultInstance) {
    auto* a = Entity::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = Entity::Create("b")->AddComponent<SpriteRenderer>();
    // Null until GetMaterial is called; asking for the shared material does not create one.
    EXPECT_EQ(a->sharedMaterial(), nullptr);
    Material* m = a->GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, b->GetMaterial());
    EXPECT_EQ(m->renderQueue, RenderQueue::Transparent);
}

TEST_F(MaterialTest, SettingASharedMaterialDropsTheInstance) {
    auto* r = Entity::Create("r")->AddComponent<MeshRenderer>();
    // Makes the instance that the next call has to drop; without it the check would pass
    // trivially.
    r->GetMaterial()->color = Colors::Blue;
    auto other = std::make_shared<Material>("Other");
    r->SetSharedMaterial(other);
    EXPECT_FALSE(r->HasMaterialInstance());
    EXPECT_EQ(r->sharedMaterial(), other.get());
    // Several materials are copied together.
    auto second = std::make_shared<Material>("Second");
    r->SetSharedMaterials({other, second});
    // Copies the whole list in order, each under its own name with "(Instance)" added. The size is
    // asserted first because own[1] is read next.
    const auto& own = r->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->GetName(), "Second (Instance)");
    EXPECT_NE(own[0].get(), other.get());
}

TEST_F(MaterialTest, NamedPropertiesAndTheirWellKnownNames) {
    Material m("m");
    // The names "_MainTex" and "_Color" lead to the mainTexture and color fields, so setting by
    // name and reading the field must agree. Other names are stored as properties of their own.
    m.SetTexture("_MainTex", Ref<Texture>(&lips));
    EXPECT_EQ(m.mainTexture, Ref<Texture>(&lips));
    m.SetColor("_Color", Colors::Green);
    EXPECT_EQ(m.color, Colors::Green);
    EXPECT_TRUE(m.HasProperty("_MainTex"));

    m.SetColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetVector("_From", {0.5f, 0.5f, 0, 0});
    m.SetTexture("_Brush", Ref<Texture>(&eyes));
    m.SetFloat("_Radius", 0.25f);
    m.SetFloat("_Radius", 0.75f);  // replaces
    m.SetInt("_Steps", 3);
    EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetVector("_From"), glm::vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(m.GetTexture("_Brush"), Ref<Texture>(&eyes));
    EXPECT_FLOAT_EQ(m.GetFloat("_Radius"), 0.75f);
    EXPECT_EQ(m.GetInt("_Steps"), 3);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Reading a name that was never set is allowed and gives 0 or null, so only HasProperty can
    // tell a missing value from a stored zero.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
}

TEST_F(MaterialTest, KeywordsTagsAndPassesAreCopiedWithTheInstance) {
    auto shared = std::make_shared<Material>("Fx");
    shared->EnableKeyword("GRAYSCALE");
    shared->EnableKeyword("GRAYSCALE");  // once only
    shared->SetOverrideTag("RenderType", "Transparent");
    shared->SetShaderPassEnabled("ShadowCaster", false);
    shared->renderQueue = RenderQueue::Overlay;
    SpriteRenderer* r = MakeRenderer("r", shared);

    Material* own = r->GetMaterial();
    EXPECT_EQ(own->shaderKeywords().size(), 1u);
    EXPECT_TRUE(own->IsKeywordEnabled("GRAYSCALE"));
    EXPECT_EQ(own->GetTag("RenderType"), "Transparent");
    // The second argument is the answer for a tag that was not set.
    EXPECT_EQ(own->GetTag("Queue", "Geometry"), "Geometry");
    EXPECT_FALSE(own->GetShaderPassEnabled("ShadowCaster"));
    // Passes are on unless switched off by name, so one never mentioned reads as enabled.
    EXPECT_TRUE(own->GetShaderPassEnabled("Always"));
    EXPECT_EQ(own->renderQueue, RenderQueue::Overlay);

    // From here on the copy is changed and the shared material checked at the end, which shows
    // that the keywords and passes were copied and not merely referred to.
    own->DisableKeyword("GRAYSCALE");
    own->SetOverrideTag("RenderType", "");
    own->SetShaderPassEnabled(Material::MainPass, false);
    EXPECT_FALSE(own->IsKeywordEnabled("GRAYSCALE"));
    EXPECT_EQ(own->GetTag("RenderType"), "");
    EXPECT_FALSE(own->DrawsMainPass());
    EXPECT_TRUE(shared->IsKeywordEnabled("GRAYSCALE"));
    EXPECT_TRUE(shared->DrawsMainPass());
}

}  // namespace
