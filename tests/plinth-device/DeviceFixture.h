#pragma once
// A headless application with an in-memory preferences store and the game's content, booted with the
// device services' start-up actions. Tests may make a fresh application on the same store (Restart).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "Plinth/DeviceStartup.h"

class DeviceFixture : public ::testing::Test {
protected:
    using SceneBuilder = std::function<void(Engine::Scene&)>;

    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterAudioAssetLoaders();
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
    }

    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    // Registers the first scene, adds the device services' start-up actions and boots. The services'
    // Start (where the stored settings are applied) runs in the first Step.
    void Boot(const SceneBuilder& builder = {}) {
        app->Scenes().Register("Main", [builder](Engine::Scene& scene) {
            if (builder) builder(scene);
        });
        Marlow::Plinth::RegisterDeviceStartup(*app);
        app->Boot("Main");
    }

    // A new application on the same preferences store, as the next run of the game.
    void Restart(const SceneBuilder& builder = {}) {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Boot(builder);
    }

    std::unique_ptr<Engine::Application> app;

private:
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
};
