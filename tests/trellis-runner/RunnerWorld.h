#pragma once
// RunnerWorld: a headless runner on a straight strip of ground, steered through the engine's pointer input.
//
//   Ground      boxes on PathLayer, their tops at y = 0, PathWidth wide, from z = -2 to GroundEnd
//   Runner      on PlayerLayer: RunnerController, MouseDeltaInput, ConstantForwardMovement and a
//               sphere collider; its child Shield (FaderLayer, a Fader) is off until a test turns it on
// Course objects are trigger boxes with an InteractableObject listening to both layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Trellis/Runner/ConstantForwardMovement.h"
#include "Trellis/Runner/Fader.h"
#include "Trellis/Runner/InteractableObject.h"
#include "Trellis/Runner/MouseDeltaInput.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"

namespace RunnerTesting {

using namespace Marlow::Trellis::Runner;

inline constexpr int PathLayer = 8;
inline constexpr int PlayerLayer = 9;
inline constexpr int FaderLayer = 10;
inline constexpr float PathWidth = 4.0f;
inline constexpr float GroundEnd = 30.0f;

class RunnerWorld : public ::testing::Test {
protected:
    RunnerWorld() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(540, 960);
        Ground(-2.0f, GroundEnd);
        Engine::ConstructionScope scope;
        runnerEntity = Engine::Entity::Create("Runner");
        runnerEntity->SetLayer(PlayerLayer);
        controller = runnerEntity->AddComponent<RunnerController>();
        input = runnerEntity->AddComponent<MouseDeltaInput>();
        movement = runnerEntity->AddComponent<ConstantForwardMovement>();
        movement->RunnerController.Reset(controller);
        movement->MouseDeltaInput.Reset(input);
        movement->PathMask = 1 << PathLayer;
        movement->PathWidth = PathWidth;
        movement->ForwardMovementSpeed = 6.0f;
        movement->HorizontalMovementSpeed = 8.0f;
        movement->PlayerRadius = 0.4f;
        auto* body = runnerEntity->AddComponent<Engine::SphereCollider>();
        body->radius = 0.4f;
        body->center = {0.0f, 0.5f, 0.0f};

        shield = Engine::Entity::Create("Shield", runnerEntity->GetTransform());
        shield->SetLayer(FaderLayer);
        fader = shield->AddComponent<Fader>();
        fader->FadeTime = 0.5f;
        auto* volume = shield->AddComponent<Engine::SphereCollider>();
        volume->radius = 1.5f;
        volume->center = {0.0f, 0.5f, 0.0f};
        shield->SetActive(false);

        controller->OnHazardHit.AddListener([this](Hazard*) { ++hazardHits; });
        controller->OnPowerUpHit.AddListener([this](PowerUp* p) { powerUpsHit.push_back(p); });
        controller->OnFinishRun.AddListener([this] { ++finishes; });
    }

    // A ground box from z0 to z1, its top at y = 0.
    Engine::Entity* Ground(float z0, float z1) {
        auto* ground = Engine::Entity::Create("Ground");
        ground->SetLayer(PathLayer);
        ground->GetTransform()->localPosition = {0.0f, -0.5f, (z0 + z1) * 0.5f};
        auto* box = ground->AddComponent<Engine::BoxCollider>();
        box->size = {PathWidth, 1.0f, z1 - z0};
        return ground;
    }

    // A course object: a trigger box at (x, 0.5, z) with an InteractableObject and a T beside it.
    template <typename T>
    T* CourseObject(const std::string& name, float x, float z, bool enable = true) {
        Engine::ConstructionScope scope;
        auto* entity = Engine::Entity::Create(name);
        entity->GetTransform()->localPosition = {x, 0.5f, z};
        auto* box = entity->AddComponent<Engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.8f, 1.0f, 0.8f};
        auto* object = entity->AddComponent<InteractableObject>();
        object->Player = 1 << PlayerLayer;
        object->Fader = 1 << FaderLayer;
        T* component = entity->AddComponent<T>();
        if (enable) objectsToEnable.push_back(object);
        return component;
    }

    void Start() {
        for (InteractableObject* object : objectsToEnable) object->Enable();
        controller->StartRun();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }

    // A drag of dx pixels across the middle of the screen, in one frame, then the release.
    void Drag(float dx) {
        const glm::vec2 from{270.0f, 480.0f};
        Engine::Input::InjectPointerDown(from);
        app.Step();
        Engine::Input::InjectPointerMove(from + glm::vec2(dx, 0.0f));
        app.Step();
        Engine::Input::InjectPointerUp(from + glm::vec2(dx, 0.0f));
        app.Step();
    }

    glm::vec3 RunnerPosition() const { return runnerEntity->GetTransform()->position(); }

    Engine::Application app;
    Engine::Entity* runnerEntity = nullptr;
    Engine::Entity* shield = nullptr;
    RunnerController* controller = nullptr;
    MouseDeltaInput* input = nullptr;
    ConstantForwardMovement* movement = nullptr;
    Fader* fader = nullptr;
    std::vector<InteractableObject*> objectsToEnable;
    int hazardHits = 0;
    int finishes = 0;
    std::vector<PowerUp*> powerUpsHit;
};

}  // namespace RunnerTesting
