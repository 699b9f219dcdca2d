#pragma once
// A headless game application with the device services (so the girl's sounds reach a real SFXManager on
// the simulated audio backend), the game's content and the girl templates; girls are instantiated from
// their real templates and play the real controllers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Girl/GirlController.h"
#include "Game/Girl/GirlTemplates.h"
#include "Plinth/DeviceStartup.h"
#include "Plinth/SFX/SFXManager.h"
#include "Trellis/Inventory/InventoryItemRef.h"

// Offered every animation event of its entity after the girl's own receivers; records the sounds and
// whether the sound-effect manager was playing each at that moment. Handles nothing.
class SoundSpy : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    struct Sound {
        std::string asset;
        bool playing;
    };
    std::vector<Sound> sounds;

    bool OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) override {
        if (function == "PlaySound") {
            auto* manager = Marlow::Plinth::SFX::SFXManager::Instance();
            auto clip = arg.Asset<Marlow::Plinth::SFX::SFXClip>();
            sounds.push_back({arg.assetPath, manager && clip && manager->IsPlaying(clip)});
        }
        return false;
    }
};

class GirlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterRenderAssetLoaders();
        Engine::RegisterAudioAssetLoaders();
        Engine::RegisterAnimationAssetLoaders();
        // The girls' addresses are inventory items, known to the game once it has read its levels.
        Marlow::Trellis::Inventory::RegisterInventoryItemTypes();
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        app->Scenes().Register("GirlTest", [](Engine::Scene&) {});
        Marlow::Plinth::RegisterDeviceStartup(*app);
        app->Boot("GirlTest");
        RegisterGirlTemplates();
        app->Step();  // the services start; the stored sound setting is applied
    }

    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    GirlController* Spawn(const std::string& girlName = "Ava") {
        auto girlTemplate = Engine::Resources::Load<Engine::Template>(GirlTemplatePath(girlName));
        EXPECT_TRUE(girlTemplate) << girlName;
        if (!girlTemplate) return nullptr;
        GirlController* girl = Engine::Instantiate<GirlController>(girlTemplate);
        EXPECT_NE(girl, nullptr) << girlName;
        return girl;
    }

    // Steps until the condition holds or maxFrames have run; returns the frames run.
    int RunUntil(const std::function<bool()>& done, int maxFrames) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            app->Step();
            ++frames;
        }
        return frames;
    }

    static Engine::Entity* Child(GirlController* girl, const std::string& path) {
        Engine::Entity* e = girl->GetEntity()->FindChild(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }

    // Drawn and opaque enough to be seen.
    static bool Shows(GirlController* girl, const std::string& path) {
        Engine::Entity* e = Child(girl, path);
        if (!e || !e->activeInHierarchy()) return false;
        auto* renderer = e->GetComponentInChildren<Engine::SpriteRenderer>(false);
        return renderer && renderer->color.a > 0.5f;
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::Application> app;

private:
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
};
