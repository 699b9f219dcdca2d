/*
 * Checks how a settings type finds its shared instance from an asset file, and how a component
 * picks between that instance and one of its own. SetUp points the resource system at a temporary
 * folder, the tests write JSON there, and the settings type or a component then reads it back.
 * Whether a file is written before or after the first access decides the result, so the order of
 * those steps matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Plinth/SettingsAsset.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "tests/support/TempContent.h"

namespace Marlow::Game::Tuning {

// In a namespace, so the resource name shows it is the short name.
class DemoSettings : public Marlow::Plinth::SettingsAsset<DemoSettings> {
public:
    float Speed = 1.0f;
    void Read(const Engine::JsonReader& json) override { json.Get("Speed", Speed); }
};

class DemoUser : public Marlow::Plinth::SettingsAwareBehaviour<DemoSettings> {};

}  // namespace Marlow::Game::Tuning

namespace {

using Marlow::Game::Tuning::DemoSettings;
using Marlow::Game::Tuning::DemoUser;

class SettingsAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Resources::SetContentRoot(content.Root());
    }
    // Members are built from top to bottom and destroyed in reverse, so the temporary folder
    // outlives the application that loads from it.
    TempContent content;
    Engine::Application app;
    Engine::LogCapture log;
};

TEST_F(SettingsAssetTest, GlobalInstanceLoadsTheAssetNamedAfterTheShortTypeName) {
    EXPECT_EQ(DemoSettings::GetAssetName(), "DemoSettings");
    content.WriteAsset("DemoSettings", R"({"type": "DemoSettings", "Speed": 2.5})");
    DemoSettings* settings = DemoSettings::GlobalInstance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->Speed, 2.5f);
    EXPECT_EQ(DemoSettings::GlobalInstance(), settings) << "one instance, cached";

    // The cache keeps it loaded when nothing else refers to it.
    Engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(DemoSettings::GlobalInstance(), settings);
}

TEST_F(SettingsAssetTest, AMissingAssetIsNullAndTriedAgainOnTheNextAccess) {
    EXPECT_EQ(DemoSettings::GlobalInstance(), nullptr);
    EXPECT_THROW(DemoSettings::RequireGlobalInstance(), Engine::MissingReferenceError);

    // The miss above must not be remembered. The file appears after two failed accesses, and a
    // cached null would make the next line fail.
    content.WriteAsset("DemoSettings", R"({"type": "DemoSettings", "Speed": 4})");
    ASSERT_NE(DemoSettings::GlobalInstance(), nullptr);
    EXPECT_FLOAT_EQ(DemoSettings::RequireGlobalInstance().Speed, 4.0f);
}

TEST_F(SettingsAssetTest, SettingsUsesTheCustomAssetOnlyWhenOverridingAndSet) {
    content.WriteAsset("DemoSettings", R"({"type": "DemoSettings"})");
    content.WriteAsset("Custom/Fast", R"({"type": "DemoSettings", "Speed": 9})");
    DemoSettings* global = DemoSettings::GlobalInstance();
    Engine::Ref<DemoSettings> custom = Engine::Resources::Load<DemoSettings>("Custom/Fast");
    ASSERT_NE(global, nullptr);
    ASSERT_TRUE(custom);

    struct Case {
        bool overrideGlobal;
        bool withCustom;
        bool expectCustom;
    };
    // Overriding without a custom asset, the third case, falls back to the global one; a custom
    // asset without the override is ignored.
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        // A new component for each case, so a custom asset set in one pass cannot carry over into
        // the next.
        DemoUser* user = Engine::Entity::Create("user")->AddComponent<DemoUser>();
        user->OverrideGlobalSettings = c.overrideGlobal;
        if (c.withCustom) user->CustomSettings = custom;
        EXPECT_EQ(user->Settings(), c.expectCustom ? custom.Get() : global)
            << "override " << c.overrideGlobal << ", custom " << c.withCustom;
    }
}

TEST_F(SettingsAssetTest, RequireSettingsNamesWhatIsMissing) {
    // No asset is written and no custom one is set, so both sources are empty and the error has to
    // name the type and the entity.
    DemoUser* user = Engine::Entity::Create("Picker")->AddComponent<DemoUser>();
    EXPECT_EQ(user->Settings(), nullptr);
    try {
        user->RequireSettings();
        // FAIL records the failure and returns from the test, so the catch below does not swallow
        // it.
        FAIL() << "expected an error";
    } catch (const Engine::MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("DemoSettings"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Picker"), std::string::npos) << e.what();
    }
}

}  // namespace
