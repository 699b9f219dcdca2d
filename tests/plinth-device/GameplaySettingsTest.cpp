/*
 * Tests that a service registered with the gameplay settings gets its stored on or off state when
 * the manager starts, and that later switches are both stored and passed on to it. The tests boot
 * a first scene holding a LampSwitch, whose call list shows what the manager told it. Registration
 * has to happen while that scene is built, because services are taken up in the first app->Step().
 * One name, that of the service's class, links the preference key, the lookup by string and the
 * lookup by pointer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/GameplaySettings/GameplaySettingsProviderExtensions.h"

using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::GameplaySettings::IGameplaySettings;
using Marlow::Plinth::GameplaySettings::RegisterToSettingsProvider;

namespace {

// A switchable service that records what it was told; its settings name is "LampSwitch".
class LampSwitch : public Engine::Component, public IGameplaySettings {
public:
    // One entry per SetEnabled call, in order, so comparing the list checks both the values and
    // how many calls were made.
    std::vector<bool> calls;
    void SetEnabled(bool enabled) override { calls.push_back(enabled); }
};

// Another service, of another class.
class Torch : public LampSwitch {};

class GameplaySettingsTest : public DeviceFixture {
protected:
    // Boots with a LampSwitch in the first scene and runs the first frame.
    void StartWithLamp() {
        Boot([this](Engine::Scene& scene) {
            lamp = Engine::Entity::Create("Lamp", &scene)->AddComponent<LampSwitch>();
            RegisterToSettingsProvider(lamp.Get());
        });
        // The state is applied in this step. With no stored key the lamp gets one
        // SetEnabled(true), which is why tests that count later calls clear the list first.
        app->Step();
    }
    GameplaySettingsManager& Manager() { return *GameplaySettingsManager::Instance(); }

    Engine::Ref<LampSwitch> lamp;
};

// With 2 stored, for example, the lamp gets a single false, the key still holds 2, one error is
// logged and LampSwitch.damaged holds a copy of the 2.
TEST_F(GameplaySettingsTest, StoredValueDecidesTheStateAppliedAtStart) {
    // Anything but 0 and 1 is damage: logged and kept aside, and read as the stored setting always read
    // (an int other than 1 is off, another kind is missing, which is on).
    struct Case {
        const char* name;
        // No value means that the key is not written at all, which differs from a stored 0.
        std::optional<Engine::PrefValue> stored;
        bool on;
        bool damaged;
    };
    const Case cases[] = {
        {"no key", std::nullopt, true, false}, {"1", 1, true, false},   {"0", 0, false, false},
        {"2", 2, false, true},                {"-1", -1, false, true}, {"text", std::string("1"), true, true},
        {"float", 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the LampSwitch.damaged copy of the case before, so the check on that copy
        // cannot pass on old data.
        Engine::Prefs::DeleteAll();
        // Goes to the backend because the cases include text and a float, which SetInt could not
        // store as such.
        if (c.stored) Engine::Prefs::Backend().Set("LampSwitch", *c.stored);
        // Opened anew for each case and before the step that reads the key, so the count below
        // covers this case alone.
        Engine::LogCapture log;
        Restart([this](Engine::Scene& scene) {
            lamp = Engine::Entity::Create("Lamp", &scene)->AddComponent<LampSwitch>();
            RegisterToSettingsProvider(lamp.Get());
        });
        EXPECT_FALSE(Manager().IsEnabled("LampSwitch")) << "nothing is known before the manager starts";
        EXPECT_TRUE(lamp->calls.empty());
        app->Step();
        EXPECT_EQ(lamp->calls, std::vector<bool>{c.on});
        EXPECT_EQ(Manager().IsEnabled("LampSwitch"), c.on);
        EXPECT_EQ(Manager().IsEnabled(lamp.Get()), c.on);
        // In the "no key" case both sides are empty, so this also shows that starting does not
        // write a default.
        EXPECT_EQ(Engine::Prefs::Backend().Get("LampSwitch"), c.stored) << "reading leaves the key as it is";
        EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "Stored value 'LampSwitch' is damaged"), c.damaged ? 1 : 0);
        if (c.damaged) {
            EXPECT_EQ(Engine::Prefs::Backend().Get("LampSwitch.damaged"), c.stored);
        }
    }
}

TEST_F(GameplaySettingsTest, ToggleTwiceStoresZeroThenOne) {
    StartWithLamp();
    lamp->calls.clear();
    // Toggle returns the new state. It is called once by name and once by pointer to show that
    // both reach the same entry.
    EXPECT_FALSE(Manager().Toggle("LampSwitch"));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt("LampSwitch", -1), 0);
    EXPECT_FALSE(Manager().IsEnabled("LampSwitch"));
    EXPECT_TRUE(Manager().Toggle(lamp.Get()));
    EXPECT_EQ(Engine::Prefs::GetInt("LampSwitch", -1), 1);
    EXPECT_EQ(lamp->calls, (std::vector<bool>{false, true}));
}

TEST_F(GameplaySettingsTest, TurnOnAndOffActOnlyOnAChange) {
    StartWithLamp();
    lamp->calls.clear();
    // The lamp is already on by default, so this neither calls the service nor writes a key: the
    // default stays unstored until a real change.
    Manager().TurnOn(lamp.Get());
    EXPECT_TRUE(lamp->calls.empty());
    EXPECT_FALSE(Engine::Prefs::HasKey("LampSwitch"));

    Manager().TurnOff(lamp.Get());
    // The repeat finds the lamp off already, so the list holds one false rather than two.
    Manager().TurnOff(lamp.Get());
    EXPECT_EQ(lamp->calls, std::vector<bool>{false});
    EXPECT_EQ(Engine::Prefs::GetInt("LampSwitch", -1), 0);
}

TEST_F(GameplaySettingsTest, ToggleOfAnUnregisteredNameThrowsNamingIt) {
    StartWithLamp();
    try {
        Manager().Toggle("Lantern");
        FAIL() << "expected an error";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("'Lantern'"), std::string::npos) << error.what();
    }
    // The failed call must not leave a setting behind for a service that does not exist.
    EXPECT_FALSE(Engine::Prefs::HasKey("Lantern"));
}

TEST_F(GameplaySettingsTest, ServiceRegisteredAfterStartIsNotPickedUp) {
    StartWithLamp();
    // Torch has its own class and so its own name. As a LampSwitch it would share the entry of the
    // lamp that is already registered.
    auto* torch = Engine::Entity::Create("Late")->AddComponent<Torch>();
    RegisterToSettingsProvider(torch);
    app->Step();
    EXPECT_TRUE(torch->calls.empty());
    EXPECT_FALSE(Manager().IsEnabled("Torch"));
    EXPECT_THROW(Manager().Toggle("Torch"), Engine::MissingReferenceError);
}

TEST_F(GameplaySettingsTest, ToggleOfADestroyedServiceThrowsInsteadOfCallingIt) {
    StartWithLamp();
    // Destroying the entity takes the component with it, while the manager still has an entry
    // under its name.
    Engine::Object::DestroyImmediate(lamp->GetEntity());
    EXPECT_THROW(Manager().Toggle("LampSwitch"), Engine::MissingReferenceError);
    EXPECT_TRUE(Manager().IsEnabled("LampSwitch")) << "the remembered state stays";
}

TEST_F(GameplaySettingsTest, ProviderIsFoundOrAddedOncePerEntity) {
    StartWithLamp();
    // StartWithLamp has registered the lamp once already, so this second call must hand back the
    // existing provider instead of adding another.
    auto* provider = RegisterToSettingsProvider(lamp.Get());
    EXPECT_EQ(lamp->GetEntity()->GetComponents<Marlow::Plinth::GameplaySettings::GameplaySettingsProvider>().size(), 1u);
    EXPECT_EQ(provider->GameplaySettings(), static_cast<IGameplaySettings*>(lamp.Get()));
}

}  // namespace

namespace {

// A service that cannot be switched.
class BrokenSwitch : public Engine::Component, public IGameplaySettings {
public:
    // Fails on the very first call, which is the one that applies the state at start.
    void SetEnabled(bool) override { throw std::runtime_error("fuse blown"); }
};

TEST_F(GameplaySettingsTest, OneFailingServiceDoesNotKeepTheOthersFromTheirStoredState) {
    // Stored before Boot, since the key is read at start. An off value proves that the lamp got
    // its own state and not just the default.
    Engine::Prefs::SetInt("LampSwitch", 0);
    Engine::LogCapture log;
    Boot([this](Engine::Scene& scene) {
        // Placed ahead of the lamp in the scene, so that the failure has a later service it could
        // hold up.
        RegisterToSettingsProvider(Engine::Entity::Create("Broken", &scene)->AddComponent<BrokenSwitch>());
        lamp = Engine::Entity::Create("Lamp", &scene)->AddComponent<LampSwitch>();
        RegisterToSettingsProvider(lamp.Get());
    });
    app->Step();
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "fuse blown"), 1);
    EXPECT_EQ(lamp->calls, std::vector<bool>{false});
    // The remembered state comes from the setting, here the default on, and not from whether
    // SetEnabled succeeded.
    EXPECT_TRUE(Manager().IsEnabled("BrokenSwitch"));
}

}  // namespace
