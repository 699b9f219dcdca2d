#pragma once
// A tool scene: a perspective main camera at (0, 0, -10) looking along +z, a 2 x 2 board (box collider)
// standing at the origin facing the camera, and the safe-area input made at start-up. The tool moves on
// the plane z = -1 in front of the board, with its own behaviour settings so tests can tune them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "Plinth/DeviceStartup.h"
#include "Trellis/InteractionTool/InteractionTool.h"

namespace Tool = Marlow::Trellis::InteractionTool;

// Headless frames last 1/60 s.
constexpr int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

struct EventCounts {
    int idle = 0, startMoving = 0, move = 0, stopMoving = 0, enter = 0, exit = 0, startInteraction = 0,
        interact = 0, stopInteraction = 0;
};

class InteractionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(540, 960);
        behaviour = std::make_unique<Tool::InteractionToolBehaviourSettings>();
        behaviour->movingPlane = Tool::MovingPlaneType::Custom;
        behaviour->customMovingPlaneNormal = {0.0f, 0.0f, -1.0f};
        behaviour->customMovingPlanePoint = {0.0f, 0.0f, -1.0f};
        position = std::make_unique<Tool::InteractionToolPositionSettings>();
        position->idlePosition = {0.5f, 0.1f};
        position->scale = 0.5f;
    }

    // Boots "Main" with the camera, the board and a tool; `build` adds more before the scene starts.
    void Boot(const std::function<void()>& build = {}) {
        app.Scenes().Register("Main", [this, build](Engine::Scene&) {
            Engine::Entity* cam = Engine::Entity::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->GetTransform()->localPosition = {0.0f, 0.0f, -10.0f};
            camera = cam->AddComponent<Engine::Camera>();
            Engine::Entity* board = Engine::Entity::Create("Board");
            boardCollider = board->AddComponent<Engine::BoxCollider>();
            boardCollider->size = {2.0f, 2.0f, 0.2f};
            Engine::Entity* toolEntity = Engine::Entity::Create("Tool");
            // Scenes are built in a construction scope: these fields are in place before Awake.
            tool = toolEntity->AddComponent<Tool::InteractionTool>();
            tool->useCustomToolBehaviourSettings = true;
            tool->interactionToolSettings.Reset(behaviour.get());
            tool->OverrideGlobalSettings = true;
            tool->CustomSettings.Reset(position.get());
            Count(*tool);
            if (build) build();
        });
        Marlow::Plinth::RegisterSafeAreaStartup(app);
        app.Boot("Main");
    }

    void Count(Tool::InteractionTool& t) {
        t.OnIdlePositionChange.AddListener([this] { ++counts.idle; });
        t.OnStartMoving.AddListener([this] { ++counts.startMoving; });
        t.OnMove.AddListener([this] { ++counts.move; });
        t.OnStopMoving.AddListener([this] { ++counts.stopMoving; });
        t.OnEnterTarget.AddListener([this] { ++counts.enter; });
        t.OnExitTarget.AddListener([this] { ++counts.exit; });
        t.OnStartInteraction.AddListener([this] { ++counts.startInteraction; });
        t.OnInteract.AddListener([this] { ++counts.interact; });
        t.OnStopInteraction.AddListener([this] { ++counts.stopInteraction; });
    }

    // Screen points over the board and beside it.
    glm::vec2 OverBoard() const { return glm::vec2(camera->WorldToScreenPoint({0.2f, 0.3f, 0.0f})); }
    glm::vec2 BesideBoard() const { return glm::vec2(camera->WorldToScreenPoint({3.5f, 0.0f, 0.0f})); }

    void Press(glm::vec2 at) {
        Engine::Input::InjectPointerDown(at);
        app.Step();
    }
    void DragTo(glm::vec2 at, int frames = 1) {
        Engine::Input::InjectPointerMove(at);
        app.RunFrames(frames);
    }
    void Release(glm::vec2 at) {
        Engine::Input::InjectPointerUp(at);
        app.Step();
    }

    std::unique_ptr<Tool::InteractionToolBehaviourSettings> behaviour;
    std::unique_ptr<Tool::InteractionToolPositionSettings> position;
    Engine::Application app;
    Engine::Camera* camera = nullptr;
    Engine::BoxCollider* boardCollider = nullptr;
    Tool::InteractionTool* tool = nullptr;
    EventCounts counts;
};
