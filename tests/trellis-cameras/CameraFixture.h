#pragma once
// A scene laid out as a game would: a real camera tagged "MainCamera" with a brain (or without one), and
// virtual cameras placed apart along x, so where the real camera stands tells which one it films.
// Scenes are built through the scene manager and booted with the framework's start-up singletons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Trellis/Transitions/TransitionDriver.h"
#include "Trellis/Transitions/TransitionKinds.h"
#include "Trellis/UI/Flash/FlashStartup.h"
#include "Trellis/VirtualCameras/VirtualCamera.h"
#include "Trellis/VirtualCameras/VirtualCameraStartup.h"
#include "Trellis/Zoomable/ZoomableStartup.h"

using Address = Marlow::Plinth::ResourceableAssets::ResourceableAddressObject;

// Headless frames last 1/60 s.
constexpr int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// Runs a transition driver (or any routine) and notes the frame it ended in.
class TransitionHost : public Engine::Component {
public:
    // Starts it now, or in the next frame's Update, as a game's flow would (the brain then sees the
    // routine's first step in that frame).
    void Start(Engine::Routine routine) { StartCoroutine(Run(std::move(routine))); }
    void StartInNextFrame(Engine::Routine routine) {
        done = false;
        pending = std::move(routine);
    }

    bool done = false;
    long long doneFrame = -1;
    Engine::Routine Run(Engine::Routine routine) {
        done = false;
        co_await std::move(routine);
        done = true;
        doneFrame = Engine::Time::frameCount();
    }

protected:
    void Update() override {
        if (pending.Valid()) Start(std::move(pending));
    }

private:
    Engine::Routine pending;
};

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Marlow::Trellis::Transitions::RegisterTransitionKinds();
    }

    Address* MakeAddress(const std::string& name) {
        addresses.push_back(std::make_unique<Address>());
        addresses.back()->SetName(name);
        return addresses.back().get();
    }

    // Builds "Main" with a main camera (with a brain when withBrain) at the origin and whatever `build`
    // adds, registers the framework's start-up singletons and boots.
    void Boot(const std::function<void()>& build, bool withBrain = true) {
        app.Scenes().Register("Main", [this, build, withBrain](Engine::Scene&) {
            Engine::Entity* entity = Engine::Entity::Create("Main Camera");
            entity->SetTag("MainCamera");
            camera = entity->AddComponent<Engine::Camera>();
            if (withBrain) {
                brain = entity->AddComponent<Engine::CameraBrain>();
                brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::Linear, 0.5f);
            }
            host = Engine::Entity::Create("Host")->AddComponent<TransitionHost>();
            if (build) build();
        });
        Marlow::Trellis::VirtualCameras::RegisterVirtualCameraStartup(app);
        Marlow::Trellis::UI::RegisterFlashStartup(app);
        Marlow::Trellis::Zoomable::RegisterZoomableStartup(app);
        app.Boot("Main");
    }

    // A virtual camera at (x, 0, -10), with an address component when given one.
    static Engine::VirtualCamera* AddCamera(const std::string& name, float x, int priority, Address* address = nullptr,
                                            Engine::Transform* parent = nullptr) {
        Engine::Entity* entity = parent ? Engine::Entity::Create(name, parent) : Engine::Entity::Create(name);
        entity->GetTransform()->localPosition = {x, 0.0f, -10.0f};
        auto* system = entity->AddComponent<Engine::VirtualCamera>();
        system->priority = priority;
        if (address) entity->AddComponent<Marlow::Trellis::VirtualCameras::VirtualCamera>()->Address.Reset(address);
        return system;
    }

    float CameraX() const { return camera->GetTransform()->position().x; }

    // Steps until the host's routine ends (at most `limit` frames); the frames it took.
    int RunUntilDone(int limit = 600) {
        int frames = 0;
        while (!host->done && frames < limit) {
            app.Step();
            ++frames;
        }
        return frames;
    }

    std::vector<std::unique_ptr<Address>> addresses;  // outlive the application, which refers to them
    Engine::Application app;
    Engine::LogCapture log;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    TransitionHost* host = nullptr;
};
