// Pointer-event costs: a UI raycast over 200 raycast targets, a physics raycast over 200 colliders,
// and the per-frame work around them (UI layout and list, trigger pass).
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

constexpr int kTargets = 200;

// 200 buttons in a 10 x 20 grid on a 1080 x 1920 screen, under two nested panels with a canvas group.
struct UiScene {
    Application app;
    UiScene() {
        Log::SetEchoToStderr(false);
        Screen::SetSize(1080, 1920);
        Entity* canvas = Entity::CreateUI("Canvas");
        canvas->AddComponent<UI::Canvas>();
        Entity* panel = Entity::CreateUI("Panel", canvas->GetTransform());
        panel->AddComponent<UI::CanvasGroup>();
        for (int i = 0; i < kTargets; ++i) {
            Entity* e = Entity::CreateUI("Button", panel->GetTransform());
            auto* rt = e->GetRectTransform();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
            rt->anchoredPosition = {(i % 10) * 100.0f + 40.0f, (i / 10) * 90.0f + 20.0f};
            rt->sizeDelta = {80, 70};
            e->AddComponent<UI::Image>();
            e->AddComponent<UI::Button>();
        }
        UI::Canvas::ForceUpdateCanvases();
    }
};

void BM_UIRaycast200Targets(benchmark::State& state) {
    UiScene scene;
    auto& ui = scene.app.GetService<UI::UISystem>();
    // Alternates a point over the bottom-most button (the last one tested) and one over none.
    const glm::vec2 points[] = {{45, 25}, {1070, 1900}};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast(points[i++ & 1]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIRaycast200Targets);

void BM_UIUpdate200Targets(benchmark::State& state) {
    UiScene scene;
    auto& ui = scene.app.GetService<UI::UISystem>();
    for (auto _ : state) ui.Update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIUpdate200Targets);

// What one pointer event pays to find its target: UI update, UI raycast, then the physics fallback.
void BM_PointerTarget200Targets(benchmark::State& state) {
    UiScene scene;
    auto& events = scene.app.GetService<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTarget({1070, 1900}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerTarget200Targets);

// 200 colliders: boxes (some rotated and scaled under parents), spheres and two-triangle meshes.
struct PhysicsScene {
    Application app;
    PhysicsScene(int triggers = 0) {
        Log::SetEchoToStderr(false);
        auto quad = std::make_shared<Mesh>();
        quad->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        quad->triangles = {0, 1, 2, 0, 2, 3};
        Entity* parent = Entity::Create("Board");
        parent->GetTransform()->localScale = {1, 1.5f, 1};
        for (int i = 0; i < kTargets; ++i) {
            Entity* e = Entity::Create("Collider", parent->GetTransform());
            e->GetTransform()->localPosition = {(i % 20) * 2.0f - 20.0f, (i / 20) * 2.0f - 10.0f, 10.0f};
            e->GetTransform()->SetLocalEulerAngles({0, 0, (i % 7) * 10.0f});
            Collider* c;
            switch (i % 3) {
                case 0: c = e->AddComponent<BoxCollider>(); break;
                case 1: c = e->AddComponent<SphereCollider>(); break;
                default: c = e->AddComponent<MeshCollider>(); static_cast<MeshCollider*>(c)->SetSharedMesh(quad);
            }
            c->isTrigger = i < triggers;
        }
    }
};

void BM_PhysicsRaycast200Colliders(benchmark::State& state) {
    PhysicsScene scene;
    const Ray rays[] = {Ray({-20, -10, 0}, {0, 0, 1}), Ray({-21, 0, 0}, {0, 0, 1})};  // a hit, a miss
    int i = 0;
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(rays[i++ & 1], hit));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast200Colliders);

void BM_PhysicsSphereCast200Colliders(benchmark::State& state) {
    PhysicsScene scene;
    Ray ray({-21, 0.3f, 0}, {0, 0, 1});
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::SphereCast(ray, 0.2f, hit));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsSphereCast200Colliders);

// The once-a-frame trigger pass with 10 triggers among the 200 colliders.
void BM_TriggerPass200Colliders(benchmark::State& state) {
    PhysicsScene scene(10);
    auto& world = scene.app.GetService<PhysicsWorld>();
    for (auto _ : state) world.UpdateTriggers();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TriggerPass200Colliders);

}  // namespace
