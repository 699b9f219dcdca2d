/*
 * Checks loading and instantiating assets by address through a locator, a content file that maps
 * one address or an ordered pair of them to a location. The fixture writes that file and the
 * assets to a temporary content root and registers one template in code. Calls go from address to
 * locator entry to the engine's asset or template, and a step that fails logs an error and gives
 * null. References that were never assigned throw instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "Plinth/ResourceableAssets/AssetRes.h"
#include "Plinth/ResourceableAssets/DoubleTupleAddressResourceableTemplate.h"
#include "Plinth/ResourceableAssets/ResourceLocator.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Plinth/ResourceableAssets/Resourceables.h"
#include "Plinth/ResourceableAssets/SingleAddressResourceableAsset.h"
#include "Plinth/ResourceableAssets/TemplateRes.h"
#include "tests/support/TempContent.h"

using namespace Marlow::Plinth::ResourceableAssets;
using Engine::LogLevel;

namespace {

// Content type for the asset side. It reads its own field after the base class has read the shared
// part.
class GirlAsset : public SingleAddressResourceableAsset {
public:
    std::string Hair;
    void Read(const Engine::JsonReader& json) override {
        // Without the base call the Address in the content would not be read, and GetAddress could
        // not match the locator entry.
        SingleAddressResourceableAsset::Read(json);
        json.Get("Hair", Hair);
    }
};

// Adds nothing of its own; the two address fields that make up its pair are inherited.
class MirrorProp : public DoubleTupleAddressResourceableTemplate {};

// A level-like record holding resourceable references.
struct LevelRecord {
    AssetRes<GirlAsset> Girl;
    TemplateRes<MirrorProp> Prop;
    void Read(const Engine::JsonReader& json) {
        json.Get("Girl", Girl);
        json.Get("Prop", Prop);
    }
};

const char* const NullLoad = "Trying to load an asset with a NULL address";
const char* const NullInstantiate = "Trying to instantiate an asset with a NULL address";
// The argument is the address in printed form, such as "Mira (ResourceableAddressObject)", or two
// of those in brackets for a pair.
std::string UnregisteredLoad(const std::string& text) {
    return "Trying to load an asset with an address not registered in the Resourceable Assets " + text;
}
std::string UnregisteredInstantiate(const std::string& text) {
    return "Trying to instantiate an asset with an address not registered in the Resourceable Assets " + text;
}

// Members are destroyed in reverse order, so the log capture goes first, then the application, and
// the temporary content last, after everything that may read it.
class ResourceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // The type name and the content root have to be set before the first Load, since the JSON
        // files name their type as text.
        Engine::TypeRegistry::Register<GirlAsset, Engine::DataAsset>("GirlAsset");
        Engine::Resources::SetContentRoot(content.Root());
        content.WriteAsset("Data/Lena", R"({"type": "ResourceableAddressObject"})");
        content.WriteAsset("Data/Mira", R"({"type": "ResourceableAddressObject"})");
        content.WriteAsset("Data/Zoe", R"({"type": "ResourceableAddressObject"})");
        content.WriteAsset("Girls/Lena", R"({"type": "GirlAsset", "Address": "Data/Lena", "Hair": "bob"})");
        // One entry of each kind: a single address, a pair, and an address whose file is not
        // written. Mira appears only as the second half of the pair, so on its own it is
        // unregistered.
        content.WriteAsset("ResourceLocator", R"({"type": "ResourceLocator", "locationsForAssets": [
            {"address": "Data/Lena", "location": "Girls/Lena", "type": "Asset"},
            {"address": ["Data/Lena", "Data/Mira"], "location": "Prefabs/Mirror", "type": "Template"},
            {"address": "Data/Zoe", "location": "Girls/Nowhere", "type": "Asset"}]})");
        // The builder runs at each instantiation, not here, so the addresses are loaded only then.
        // It captures the fixture and must not be run after the test has ended.
        Engine::Templates::Register("Prefabs/Mirror", [this](Engine::Transform* parent) {
            Engine::Entity* e = Engine::Entity::Create("Mirror", parent);
            // A position other than the origin, so the tests with a parent can tell a kept world
            // position from a local one.
            e->GetTransform()->localPosition = {1, 2, 0};
            MirrorProp* prop = e->AddComponent<MirrorProp>();
            prop->TupleFirstAddress = Address("Data/Lena");
            prop->TuppleSecondAddress = Address("Data/Mira");
            return e;
        });
    }

    ResourceableAddressObject* Address(const std::string& path) {
        // Gives null if the load fails, so a test that depends on a real address should assert it
        // first.
        return Engine::Resources::Load<ResourceableAddressObject>(path).Get();
    }

    TempContent content;
    Engine::Application app;
    Engine::LogCapture log;
};

TEST_F(ResourceLocatorTest, LoadFindsTheAssetAtTheRegisteredLocation) {
    Engine::Ref<GirlAsset> girl = Resourceables::Load<GirlAsset>(Address("Data/Lena"));
    ASSERT_TRUE(girl);
    // Compares identity, not content: the locator must lead to the same loaded object as a direct
    // load by path.
    EXPECT_EQ(girl.Get(), Engine::Resources::Load<GirlAsset>("Girls/Lena").Get());
    EXPECT_EQ(girl->Hair, "bob");
    EXPECT_TRUE(girl->GetAddress() == ResourceableAddress(Address("Data/Lena")));
    EXPECT_EQ(SingleAddressResourceableAsset::Load<GirlAsset>(Address("Data/Lena")), girl);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ResourceLocatorTest, NullAndUnregisteredAddressesLogAndGiveNull) {
    // Mira is a real asset without an entry of its own. The assertion rules out a failed load,
    // which would turn this into the null address case.
    ResourceableAddressObject* stranger = Address("Data/Mira");
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(Resourceables::Load<GirlAsset>(ResourceableAddress()), nullptr);
    EXPECT_EQ(Resourceables::Instantiate<MirrorProp>(ResourceableAddress()), nullptr);
    EXPECT_EQ(Resourceables::Load<GirlAsset>(stranger), nullptr);
    EXPECT_EQ(Resourceables::Instantiate<MirrorProp>(stranger), nullptr);

    EXPECT_EQ(log.Count(LogLevel::Error, NullLoad), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, NullInstantiate), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, UnregisteredLoad("Mira (ResourceableAddressObject)")), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, UnregisteredInstantiate("Mira (ResourceableAddressObject)")), 1);
    // Four failing calls and four errors in all, so none of them logs a second message on the way
    // out.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
}

TEST_F(ResourceLocatorTest, ARegisteredAddressWhoseAssetIsGoneGivesNull) {
    // The locator entry exists, so the address is accepted and the failure comes later, when the
    // engine looks for the file.
    EXPECT_EQ(Resourceables::Load<GirlAsset>(Address("Data/Zoe")), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Girls/Nowhere"), 1) << "the engine names the missing file";
}

TEST_F(ResourceLocatorTest, PairsCompareByValueInOrder) {
    ResourceableAddressObject* lena = Address("Data/Lena");
    ResourceableAddressObject* mira = Address("Data/Mira");
    Engine::Entity* holder = Engine::Entity::Create("Holder");
    holder->GetTransform()->localPosition = {10, 0, 0};

    // The pair is built afresh here, so it can match the registered one only by comparing its two
    // addresses, not by identity.
    MirrorProp* prop = Resourceables::Instantiate<MirrorProp>(ResourceableAddress::Pair(lena, mira), holder->GetTransform());
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetEntity()->Parent(), holder);
    EXPECT_TRUE(prop->GetAddress() == ResourceableAddress::Pair(lena, mira)) << "a new pair equals the registered one";

    // The same two addresses the other way round are a different key, and the error prints them in
    // the order given.
    EXPECT_EQ(Resourceables::Instantiate<MirrorProp>(ResourceableAddress::Pair(mira, lena)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, UnregisteredInstantiate("(Mira (ResourceableAddressObject), Lena "
                                                                 "(ResourceableAddressObject))")),
              1);
    // A single address is not the same as a pair whose second half is null.
    EXPECT_FALSE(ResourceableAddress(lena) == ResourceableAddress::Pair(lena, nullptr));
}

TEST_F(ResourceLocatorTest, InstantiateKeepsTheWorldPositionOnlyWhenAsked) {
    Engine::Entity* holder = Engine::Entity::Create("Holder");
    holder->GetTransform()->localPosition = {10, 0, 0};
    const ResourceableAddress pair = ResourceableAddress::Pair(Address("Data/Lena"), Address("Data/Mira"));
    MirrorProp* kept = Resourceables::Instantiate<MirrorProp>(pair, holder->GetTransform(), true);
    MirrorProp* local = Resourceables::Instantiate<MirrorProp>(pair, holder->GetTransform(), false);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(local, nullptr);
    // The template sits at x = 1 and the parent at x = 10. Keeping the world position leaves 1;
    // otherwise 1 becomes the local position and the world x is 10 + 1 = 11.
    EXPECT_FLOAT_EQ(kept->GetTransform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(local->GetTransform()->position().x, 11.0f);
}

TEST_F(ResourceLocatorTest, ADoubleAddressTemplateMissingOneAddressHasNone) {
    // Built directly and not from the template, so both address fields start out empty.
    MirrorProp* half = Engine::Entity::Create("Half")->AddComponent<MirrorProp>();
    half->TupleFirstAddress = Address("Data/Lena");
    EXPECT_TRUE(half->GetAddress().IsNull());
    // Half a pair counts as a null address, so the message is the one for null and not the one for
    // unregistered.
    EXPECT_EQ(Resourceables::Load<GirlAsset>(half->GetAddress()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, NullLoad), 1);

    // Now the other half is missing, so a check of only one of the fields would not pass.
    half->TupleFirstAddress = nullptr;
    half->TuppleSecondAddress = Address("Data/Mira");
    EXPECT_TRUE(half->GetAddress().IsNull());
}

TEST_F(ResourceLocatorTest, ReferencesReadFromContentLoadThroughTheLocator) {
    // A string is read as a single address and an array of two as a pair, the same forms the
    // locator file uses.
    nlohmann::json json = nlohmann::json::parse(R"({"Girl": {"address": "Data/Lena"},
                                                   "Prop": {"address": ["Data/Lena", "Data/Mira"]}})");
    LevelRecord level;
    // The JSON is already in memory; no file is written under this path.
    Engine::JsonReader(json, "Levels/One.json").Read(level);
    ASSERT_TRUE(level.Girl.IsAssigned());
    ASSERT_TRUE(level.Prop.IsAssigned());
    Engine::Ref<GirlAsset> girl = level.Girl.Load();
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->Hair, "bob");
    EXPECT_NE(level.Prop.Instantiate(), nullptr);
}

TEST_F(ResourceLocatorTest, AnUnassignedReferenceSaysSoAndHasNoAddress) {
    AssetRes<GirlAsset> girl;
    TemplateRes<MirrorProp> prop;
    EXPECT_FALSE(girl.IsAssigned());
    EXPECT_FALSE(prop.IsAssigned());
    // The reference itself is empty here, which is a mistake in the calling code, so it throws and
    // logs nothing through the locator.
    EXPECT_THROW(girl.Address(), Engine::InvalidOperationError);
    EXPECT_THROW(prop.Instantiate(), Engine::InvalidOperationError);

    // Assigned with a null address: the locator's null message, not a programming error.
    AssetRes<GirlAsset> empty{ResourceableAddress()};
    // Being assigned and having a non-null address are separate questions: this reference holds an
    // address, and that address is null.
    EXPECT_TRUE(empty.IsAssigned());
    EXPECT_EQ(empty.Load(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, NullLoad), 1);
}

TEST_F(ResourceLocatorTest, AMissingLocatorIsAnErrorNotACrash) {
    // Removed before this test makes its first lookup. The address files stay, so Address still
    // works and the locator is the only thing missing.
    std::filesystem::remove(content.Root() / "Resources" / "ResourceLocator.json");
    EXPECT_EQ(Resourceables::Load<GirlAsset>(Address("Data/Lena")), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "ResourceLocator asset is missing"), 1);
}

}  // namespace
