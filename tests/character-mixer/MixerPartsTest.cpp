// Adding, swapping and removing parts: bones bound to the rig by name, the single-part rule, type
// checks before anything is built, and what is left when an operation fails.
#include "tests/character-mixer/MixerFixture.h"

#include "CharacterMixer/CharacterMixerSettings.h"
#include <functional>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Scene.h"

namespace MixerTest {
namespace {

using Engine::LogLevel;

class MixerPartsTest : public MixerFixture {};

// Every bone of the part's renderer, and its root bone, is the rig's bone of that name.
void ExpectBoundToRig(MixerCharacter& character, MixerPart& part) {
    Engine::SkinnedMeshRenderer* renderer = part.Renderer();
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->rootBone.Get(), RigBone(character, "Hips")) << part.GetName();
    for (const auto& bone : renderer->bones) {
        ASSERT_TRUE(bone) << part.GetName();
        // Pointers are compared, not names, so a part still tied to its own copy of the skeleton
        // fails even though the bone names agree. A name the rig lacks makes RigBone throw.
        EXPECT_EQ(bone.Get(), RigBone(character, bone->GetName())) << part.GetName() << ": " << bone->GetName();
    }
    EXPECT_EQ(part.RootBone(), RigBone(character, "Hips"));
}

// Counts entities of this name in the scene, leaving out those already marked for destruction.
// Removal takes effect at the end of the frame, so without that condition a refused or removed
// part could still be counted until the next step.
std::size_t Named(const std::string& name) {
    std::size_t count = 0;
    Engine::Application::Current().Scenes().SceneForNewEntities()->Walk([&](Engine::Entity* e) {
        count += e->GetName() == name && !e->IsDestroyRequested();
        return true;
    });
    return count;
}

TEST_F(MixerPartsTest, AnAddedPartIsBoundToTheRigAndMovesWithIt) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* body = girl->AddPart(Template("Body"));
    ASSERT_NE(body, nullptr);
    ExpectBoundToRig(*girl, *body);
    // The part hangs beside the rig under the character, not inside the rig; only its bone
    // references lead into the rig.
    EXPECT_EQ(body->GetEntity()->Parent(), girl->GetEntity());
    EXPECT_EQ(girl->Body(), body);

    // The character stands at x = 3, the template was built at the origin: the skin follows the rig.
    Engine::SkinnedMeshRenderer* skin = body->Renderer();
    auto world = [&](int vertex) { return skin->GetTransform()->TransformPoint(skin->SkinnedVertices()[vertex]); };
    // Vertex 8 is the lower left corner of the arm's quad, the arm being the third of Body's
    // bones: the arm is at x = 3 - 1 = 2, so the corner lies at 1.75.
    EXPECT_NEAR(world(8).x, RigBone(*girl, "ArmL")->position().x - 0.25f, 1e-4f);
    // Raising the bone by 1 puts the arm at height 2 and the corner at 1.75, with no frame
    // stepped: the skin is worked out from the bones as they stand.
    RigBone(*girl, "ArmL")->localPosition = {-1, 1, 0};
    EXPECT_NEAR(world(8).y, RigBone(*girl, "ArmL")->position().y - 0.25f, 1e-4f);
}

TEST_F(MixerPartsTest, ASecondSinglePartIsRefusedAndASecondTopIsAdded) {
    MixerCharacter* girl = MakeCharacter();
    girl->AddPart(Template("Body"));
    EXPECT_EQ(
        Failure([&] { girl->AddPart(Template("Body")); }),
        "You are trying to add part of type Body which already exists but is marked as a single part type possible "
        "on one character.");
    EXPECT_EQ(girl->GetParts(MixerPartType::Body).size(), 1u);
    EXPECT_EQ(Named("Body"), 1u) << "the refused instance is gone";

    MixerPart* shirt = girl->AddPart(Template("Shirt"));
    MixerPart* scarf = girl->AddPart(Template("Scarf"));
    EXPECT_EQ(girl->ClothesTop(), (std::vector<MixerPart*>{shirt, scarf}));
    EXPECT_EQ((*girl)[MixerPartType::ClothesTop].size(), 2u);
    EXPECT_TRUE(girl->GetParts(MixerPartType::Shoes).empty());
}

TEST_F(MixerPartsTest, SwappingHairKeepsItBoundAndCarriesTheOldMaterialsOrNot) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* red = girl->AddPart(Template("HairRed"));
    // A colour that neither hair template has, so finding it on the new hair proves it was copied.
    red->Materials()[0]->color = {1, 0.5f, 0, 1};  // recoloured after mixing

    // SetHair carries the old materials over without being told to; the last argument of SwapPart
    // makes that choice explicit below.
    girl->SetHair(Template("HairBlue"));
    MixerPart* blue = girl->Hair();
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue, red);
    ExpectBoundToRig(*girl, *blue);
    EXPECT_EQ(blue->Materials()[0]->color, Engine::Color(1, 0.5f, 0, 1)) << "the old hair's colour came over";
    EXPECT_FALSE(red->GetEntity()->activeSelf()) << "hidden at once, not drawn beside the new hair";
    EXPECT_EQ(girl->GetParts(MixerPartType::Hair), std::vector<MixerPart*>{blue});
    // The reference is taken before the step because the raw pointer dangles once the entity is
    // destroyed, while the reference turns empty.
    Engine::Ref<MixerPart> old(red);
    app.Step();
    EXPECT_FALSE(old) << "destroyed by the end of the frame";

    // The outgoing hair still wears the orange, and the first red hair was recoloured too, so
    // plain red can come only from the template.
    MixerPart* again = girl->SwapPart(Template("HairRed"), blue, false);
    EXPECT_EQ(again->Materials()[0]->color, Engine::Color(1, 0, 0, 1)) << "without copying, the template's own colour";
    ExpectBoundToRig(*girl, *again);
}

TEST_F(MixerPartsTest, CopyingMaterialsOfAnotherCountIsLoggedAndDoneAnyway) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* red = girl->AddPart(Template("HairRed"));
    Engine::LogCapture log;
    // The old hair's single material replaces both of the new one's, so the two-tone hair ends
    // with one red material; the mismatch is logged but does not stop the swap.
    MixerPart* twoTone = girl->SwapPart(Template("HairTwoTone"), red, true);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "The part you are swapping in HairTwoTone has 2 materials but the old part HairRed "
                        "has 1 materials. You are doing something wrong."),
              1);
    ASSERT_EQ(twoTone->Materials().size(), 1u);
    EXPECT_EQ(twoTone->Materials()[0]->color, Engine::Color(1, 0, 0, 1));
}

TEST_F(MixerPartsTest, ASwapOfAnotherTypeFailsBeforeAnythingIsBuilt) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* hair = girl->AddPart(Template("HairRed"));
    EXPECT_EQ(Failure([&] { girl->SwapPart(Template("Shirt"), hair); }),
              "Part type missmatch. Trying to swap a part of type ClothesTop in place of an old part of type Hair.");
    // The type is checked on the template itself, so there is no instance to clear away and the
    // old hair remains active.
    EXPECT_EQ(Named("Shirt"), 0u);
    EXPECT_EQ(girl->Hair(), hair);
    EXPECT_TRUE(hair->GetEntity()->activeSelf());
}

TEST_F(MixerPartsTest, ABoneTheRigLacksFailsNamingItAndLeavesNothingBehind) {
    MixerCharacter* girl = MakeCharacter();
    // Head is found on the rig and Crown is not, so one missing bone is enough to refuse the whole
    // part.
    EXPECT_EQ(Failure([&] { girl->AddPart(Template("Hat")); }), "Unable to map bone Crown to target skeleton (rig).");
    EXPECT_TRUE(girl->GetParts(MixerPartType::AccHat).empty());
    EXPECT_EQ(Named("Hat"), 0u);
    // A full frame is run so that a leftover of the failed part could show itself while being
    // updated or destroyed.
    app.Step();
}

TEST_F(MixerPartsTest, SinglePartSwapsAndRemovalFollowTheirRules) {
    MixerCharacter* girl = MakeCharacter();
    // With no hair yet a single swap adds one.
    MixerPart* hair = girl->SwapSinglePart(Template("HairRed"));
    EXPECT_EQ(girl->Hair(), hair);

    girl->AddPart(Template("Shirt"));
    girl->AddPart(Template("Scarf"));
    // Shirt and Scarf are both worn, so a single swap has no one part to replace and refuses
    // instead of choosing.
    EXPECT_EQ(Failure([&] { girl->SwapSinglePart(Template("Scarf")); }),
              "Trying to swap a single part, but there are more than 1 part instantiated of type ClothesTop.");
    // The type's list is empty at once; the step afterwards lets the destruction itself finish.
    girl->RemoveParts(MixerPartType::ClothesTop);
    EXPECT_TRUE(girl->ClothesTop().empty());
    app.Step();
    EXPECT_EQ(Named("Shirt") + Named("Scarf"), 0u);

    // The calls are stored as functions so that each runs inside Failure, where its exception is
    // caught. They share one character, so a refusal that changed something could disturb the
    // cases after it.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"a null part", [&] { girl->AddPart(nullptr); }, "The part you are trying to add is null."},
        {"a null swap", [&] { girl->SwapPart(nullptr, hair); }, "The part you are trying to swap is null."},
        {"a null single swap", [&] { girl->SwapSinglePart(nullptr); }, "The part you are trying to swap is null."},
        {"a rig as a part", [&] { girl->AddPart(Template("TestRig")); },
         "Trying to instantiate a new part TestRig of type Rig. This is not allowed."},
        {"removing the rig", [&] { girl->RemoveParts(MixerPartType::Rig); },
         "Trying to remove all parts of type Rig. This is not allowed."},
    };
    for (const Case& c : cases) EXPECT_EQ(Failure(c.call), c.message) << c.what;
    EXPECT_EQ(Named("TestRig"), 1u);
    EXPECT_NE(girl->Rig(), nullptr);
}

TEST_F(MixerPartsTest, APartForACharacterWithoutARigIsRefused) {
    Engine::Entity* root = Engine::Entity::Create("Rigless");
    // The animator is present, so the missing rig is the one thing wrong.
    root->AddComponent<Engine::Animator>();
    auto* character = root->AddComponent<MixerCharacter>();
    EXPECT_EQ(Failure([&] { character->AddPart(Template("HairRed")); }),
              "Can't swap part. The rig is missing. This should never happen, something is messing with the mixed "
              "characters.");
    EXPECT_EQ(Named("HairRed"), 0u);
}

TEST_F(MixerPartsTest, PartsTheRigSettingsDoNotListOnlyWarn) {
    MixerCharacter* girl = MakeCharacter();
    const char* unverified =
        "Can't verify that the new part will work with the rig. At runtime, the only way this can be checked is by "
        "comparing part names and if the prefab was renamed after the character has been constructed, verification "
        "will fail to find a candidate.";
    Engine::LogCapture log;
    girl->AddPart(Template("Shirt"));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    // Stray is absent from the settings' list, and the mixer warns but still returns the part;
    // Shirt, which is listed, gave no warning.
    EXPECT_NE(girl->AddPart(Template("Stray")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, unverified), 1);

    // A renamed rig no longer finds its settings.
    girl->Rig()->GetEntity()->SetName("RenamedRig");
    log.Clear();
    girl->AddPart(Template("Scarf"));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning,
                                  "Can't find the rig settings for rig with name RenamedRig. "
                                  "Unfortunatelly, at runtime,"),
              1);
}

TEST_F(MixerPartsTest, RigSettingsAreFoundByTheRigsName) {
    MixerCharacter* girl = MakeCharacter();
    const auto& settings = Marlow::CharacterMixer::CharacterMixerSettings::RequireGlobalInstance();
    EXPECT_EQ(settings.SaveDestinationFolder(), "Characters");
    const auto* rig = settings.GetMixerRigSettingsForRig(girl->Rig());
    ASSERT_NE(rig, nullptr);
    // Eight recipes exist and Stray is left out, which makes seven.
    EXPECT_EQ(rig->PartsForRig().size(), 7u);
    EXPECT_TRUE(rig->RuntimeAnimatorController());
    MixerPart* hair = girl->AddPart(Template("HairRed"));
    EXPECT_EQ(Failure([&] { settings.GetMixerRigSettingsForRig(nullptr); }), "Provided rig is null.");
    EXPECT_EQ(Failure([&] { settings.GetMixerRigSettingsForRig(hair); }),
              "Provided rig part has a part type different than rig: Hair.");
}

TEST_F(MixerPartsTest, InconsistentCharactersAreReportedAndReadAsFound) {
    // Two hairs already in the tree (tampered with after mixing), and a rig part with two skeletons.
    Engine::Entity* root = Engine::Entity::Create("Tampered");
    Engine::LogCapture log;
    Engine::Entity* rig = nullptr;
    {
        // Waking is held back until the scope closes at the end of this block. Without it the rig
        // part would wake with Hips as its only child, and the check below would find one skeleton
        // instead of two.
        Engine::ConstructionScope building;  // the spare skeleton is there when the rig part wakes
        rig = Engine::Instantiate(Template("TestRig"), root->GetTransform());
        Engine::Entity::Create("Spare", rig->GetTransform());
    }
    Engine::Instantiate(Template("HairRed"), root->GetTransform());
    Engine::Instantiate(Template("HairBlue"), root->GetTransform());
    Engine::Entity* empty = Engine::Entity::Create("Empty", root->GetTransform());
    // A part without a renderer: it is reported, yet the lookup by type at the end still finds it.
    empty->AddComponent<MixerPart>()->PartType = MixerPartType::AccNecklace;
    // The character comes last, so the tree it examines on being added is already complete.
    auto* character = root->AddComponent<MixerCharacter>();

    EXPECT_EQ(log.Count(LogLevel::Error,
                        "There are more than one child game objects in this rig mixer part. This means we "
                        "have more than one rig. That shouldn't happen!"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "The mixer part Empty has no skinned mesh renderer. That shouldn't happen!"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Character not mixed properly or altered after mixing. It has 0 animators where it "
                        "should have 1."),
              1);
    log.Clear();
    // With two hairs the first in tree order is returned, HairRed, as it was instantiated first,
    // and the conflict is logged rather than thrown.
    MixerPart* hair = character->Hair();
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->GetName(), "HairRed");
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Trying to get a single part for type Hair but there are 2. This character seems to "
                        "be mixed improperly or tampered with afterwards."),
              1);
    EXPECT_EQ(character->GetParts(MixerPartType::AccNecklace).size(), 1u);
    EXPECT_EQ(RigBone(*character, "Spare"), rig->FindChild("Spare")->GetTransform()) << "every transform under the rig";
}

}  // namespace
}  // namespace MixerTest
