/*
 * Checks what booting the device services builds and how the player's settings carry over from one
 * run to the next. Boot creates the managers, and the first Step lets them start and apply the
 * stored settings, so tests look at structure after Boot but at behaviour after Step. Switching a
 * setting writes it under the manager's name, and a later run on the same store reads it back.
 * Simulating that later run means closing the application, reopening the store and booting again,
 * in that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DeviceFixture.h"
#include "tests/support/TempContent.h"
#include "engine/core/Find.h"
#include "engine/device/Haptics.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/GameplaySettings/GameplaySettingsProvider.h"
#include "Plinth/Haptics/HapticsManager.h"
#include "Plinth/Music/MusicManager.h"
#include "Plinth/SFX/SFXClip.h"
#include "Plinth/SFX/SFXManager.h"

using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::GameplaySettings::GameplaySettingsProvider;
using Marlow::Plinth::Haptics::HapticsManager;
using Marlow::Plinth::Music::MusicManager;
using Marlow::Plinth::SFX::SFXManager;

namespace {

class DeviceStartupTest : public DeviceFixture {
protected:
    // Looks the instance up on each call, so after a Restart it yields the manager of the new
    // application.
    GameplaySettingsManager& Settings() { return *GameplaySettingsManager::Instance(); }
};

TEST_F(DeviceStartupTest, ServicesAreBuiltUnderThePersistentHolderAndRegisteredByTheirNames) {
    Boot();
    Engine::Entity* holder = Engine::FindEntity("[PersistentSingletons]");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->GetScene()->IsPersistent());
    for (const char* name : {"GameplaySettingsManager", "SFXManager", "MusicManager", "HapticsManager"}) {
        SCOPED_TRACE(name);
        Engine::Entity* entity = holder->FindChild(std::string("[") + name + "]");
        ASSERT_NE(entity, nullptr);
        // The settings manager holds the switches and cannot be switched itself, so it is the one
        // without a provider.
        const bool switchable = std::string(name) != "GameplaySettingsManager";
        auto* provider = entity->GetComponent<GameplaySettingsProvider>();
        EXPECT_EQ(provider != nullptr, switchable);
        if (provider) {
            EXPECT_EQ(GameplaySettingsManager::GetSettingsName(provider->GameplaySettings()), name);
        }
    }
    app->Step();
    // The in-memory store starts without these keys, so this also shows that the services are on
    // by default.
    for (const char* name : {"SFXManager", "MusicManager", "HapticsManager"}) EXPECT_TRUE(Settings().IsEnabled(name)) << name;
}

TEST_F(DeviceStartupTest, ManagerPlacedInTheFirstSceneTakesPrecedence) {
    Engine::Ref<MusicManager> placed;
    // The scene is built during Boot, which fills the reference before the checks below. The
    // manager placed there must be adopted, with no second one created, and be given the provider
    // it lacks.
    Boot([&](Engine::Scene& scene) { placed = Engine::Entity::Create("Jukebox", &scene)->AddComponent<MusicManager>(); });
    EXPECT_EQ(MusicManager::Instance(), placed.Get());
    EXPECT_EQ(Engine::FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_NE(placed->GetComponent<GameplaySettingsProvider>(), nullptr);
    app->Step();
    EXPECT_TRUE(placed->Source()->isPlaying());
}

TEST_F(DeviceStartupTest, SwitchingOffStoresExactKeysAndTheNextRunOnTheSameStoreKeepsThemOff) {
    TempContent folder;
    // Replaces the in-memory store of the fixture before booting, so that the settings reach files
    // that can be opened again.
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Root()));
    Boot();
    app->Step();
    Settings().Toggle("SFXManager");
    Settings().Toggle("MusicManager");
    Settings().Toggle("HapticsManager");
    EXPECT_EQ(Engine::Prefs::GetInt("SFXManager", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("MusicManager", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("HapticsManager", -1), 0);

    // The next run: a new application on a store opened afresh from the same folder.
    app.reset();
    // A new backend object on the same folder can know the values only from what was written
    // there.
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Root()));
    Restart();
    app->Step();
    EXPECT_FALSE(Settings().IsEnabled("SFXManager"));
    EXPECT_FALSE(Settings().IsEnabled("MusicManager"));
    EXPECT_FALSE(Settings().IsEnabled("HapticsManager"));
    // Checks that the stored values have reached the services themselves, and not only the
    // settings manager.
    EXPECT_FALSE(MusicManager::Instance()->Source()->isPlaying());
    EXPECT_FALSE(app->GetService<Engine::Haptics>().IsEnabled());
    auto clip = Engine::AudioClip::Create("Tap", 4410, 1, 44100);
    Marlow::Plinth::SFX::SFXClip tap;
    tap.Clip = clip.get();
    SFXManager::Instance()->PlaySFX(&tap);
    // No Step lies between the call and this check, so the clip cannot have ended already: it was
    // never started.
    EXPECT_FALSE(SFXManager::Instance()->IsPlaying(&tap));

    Settings().Toggle("SFXManager");
    EXPECT_EQ(Engine::Prefs::GetInt("SFXManager", -1), 1);
    // The application goes before its store, and the store before the folder, which is removed
    // when the test body ends. TearDown copes with the empty pointer.
    app.reset();
    Engine::Prefs::Use(nullptr);  // closes the store before the folder goes
}

}  // namespace
