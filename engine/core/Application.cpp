#include "engine/core/Application.h"

#include <algorithm>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Guard.h"
#include "engine/core/Random.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {
Application* current = nullptr;
}

Application::Application(ApplicationOptions opts) : options(opts) {
    if (current) throw InvalidOperationError("An application is already running; only one may run at a time.");
    current = this;
    startTime = lastFrame = std::chrono::steady_clock::now();
    Random::InitState(options.seed);
    routines.SetErrorHandler(
        [](std::exception_ptr error, const void* owner) { LogException(error, static_cast<const Object*>(owner)); });
}

Application::~Application() {
    inFrame = false;
    scenes.UnloadAll();
    destroyQueue.clear();
    freedAfterFrame.clear();
    routines.StopEverything();
    // Services go newest first: later ones may use earlier ones.
    // One that asks for a service already gone makes it again; that one goes too.
    while (!serviceOrder.empty()) {
        const unsigned id = serviceOrder.back();
        serviceOrder.pop_back();
        auto dying = std::move(services[id]);
        dying.reset();
    }
    current = nullptr;
}

Application& Application::Current() {
    if (!current) throw InvalidOperationError("No application is running.");
    return *current;
}

Application* Application::TryCurrent() { return current; }

void Application::AddService(unsigned id, std::unique_ptr<Service> service) {
    if (id >= services.size()) services.resize(id + 1);
    services[id] = std::move(service);
    serviceOrder.push_back(id);
}

int Application::AddFrameHook(FrameStage stage, std::function<void()> hook, int order) {
    int id = nextHookId++;
    hooks.push_back({id, stage, order, std::move(hook)});
    std::stable_sort(hooks.begin(), hooks.end(), [](const Hook& a, const Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    return id;
}

void Application::RemoveFrameHook(int id) {
    for (auto& h : hooks)
        if (h.id == id) h.fn = nullptr;  // removed after the frame, so a hook may remove itself
}

void Application::RunHooks(FrameStage stage) {
    // By id, from a list taken first: a hook may add hooks (a service made on first use), which re-sorts
    // `hooks`; those run from the next frame, and no hook runs twice.
    stageHooks.clear();
    for (const auto& h : hooks)
        if (h.stage == stage && h.fn) stageHooks.push_back(h.id);
    for (int id : stageHooks)
        for (const auto& h : hooks)
            if (h.id == id) {
                if (h.fn) {
                    auto fn = h.fn;
                    Guarded(nullptr, fn);
                }
                break;
            }
}

void Application::AddStartupAction(std::function<void()> action) { startupActions.push_back(std::move(action)); }

void Application::Boot(const std::string& firstScene) {
    if (booted) return;
    booted = true;
    Scene* scene = nullptr;
    Ref<Scene> ref;
    BeginConstruction();
    scene = scenes.BuildScene(firstScene, LoadSceneMode::Single);
    ref.Reset(scene);
    // Start-up actions see the first scene's objects (so one placed there takes precedence) and their own
    // objects wake at once; the scene's objects wake after them. The actions run outside the scene's
    // construction, so a construction they open themselves holds back and then wakes only what they build.
    std::vector<Ref<Entity>> sceneConstructed = std::move(constructed);
    constructed.clear();
    const int sceneDepth = constructionDepth;
    constructionDepth = 0;
    for (auto& action : startupActions) Guarded(nullptr, action);
    constructionDepth = sceneDepth;
    sceneConstructed.insert(sceneConstructed.end(), constructed.begin(), constructed.end());
    constructed = std::move(sceneConstructed);
    EndConstruction();
    if (ref) scenes.AnnounceLoaded(scene, LoadSceneMode::Single);
}

void Application::BeginConstruction() { ++constructionDepth; }

void Application::EndConstruction() {
    if (--constructionDepth > 0) return;
    // Waking an entity may build more; those join the list.
    for (std::size_t i = 0; i < constructed.size(); ++i) {
        Entity* e = constructed[i].Get();
        if (e) e->RefreshComponents();
    }
    constructed.clear();
}

void Application::NoteConstructed(Entity* entity) {
    for (auto it = constructed.rbegin(); it != constructed.rend(); ++it)
        if (it->RawPointer() == entity) return;
    constructed.emplace_back(entity);
}

void Application::AdvanceClock() {
    auto now = std::chrono::steady_clock::now();
    frameStart = now;
    double unscaled = fixedFrameTime;
    if (!options.headless) {
        frameStartCpu = ThreadCpuSeconds();
        unscaled = std::chrono::duration<double>(now - lastFrame).count();
        unscaled = std::min<double>(unscaled, time.maximumDeltaTime);
    }
    lastFrame = now;
    time.frameCount++;
    time.unscaledDeltaTime = static_cast<float>(unscaled);
    time.deltaTime = static_cast<float>(unscaled * time.timeScale);
    time.unscaledTime += unscaled;
    time.time += unscaled * time.timeScale;
}

void Application::Step() {
    inFrame = true;
    AdvanceClock();
    RoutineClock clock{time.frameCount, time.time, time.unscaledTime};
    routines.SetClock(clock);
    RunHooks(FrameStage::Input);
    scenes.ProcessPending();
    RunStarts();
    RunUpdates(false);
    routines.Tick(clock);
    RunHooks(FrameStage::AfterRoutines);
    RunUpdates(true);
    RunHooks(FrameStage::Render);
    RunHooks(FrameStage::EndOfFrame);
    FlushDestroyed();
    inFrame = false;
    // Freeing may run destructors that free more; those are freed at once now that the frame is over.
    while (!freedAfterFrame.empty()) {
        auto dead = std::move(freedAfterFrame);
        freedAfterFrame.clear();
    }
    updateList.erase(std::remove(updateList.begin(), updateList.end(), nullptr), updateList.end());
    for (std::size_t i = 0; i < updateList.size(); ++i) updateList[i]->registryIndex = static_cast<int>(i);
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }), hooks.end());
}

void Application::FreeAfterFrame(std::unique_ptr<Object> dead) {
    if (inFrame) freedAfterFrame.push_back(std::move(dead));
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested; ++i) Step();
}

void Application::Run() {
#ifdef __EMSCRIPTEN__
    // A browser draws when it is ready (animation frames, paced to the display) and must get control back
    // between frames. Run does not return: the page keeps the program (and what main holds) alive.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<Application*>(self);
            app->Step();
            if (app->IsQuitRequested()) emscripten_cancel_main_loop();
        },
        this, 0, true);
#endif
    while (!quitRequested) {
        auto frameStart = std::chrono::steady_clock::now();
        Step();
        if (!options.headless && options.targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / options.targetFrameRate);
            auto elapsed = std::chrono::steady_clock::now() - frameStart;
            if (elapsed < budget) std::this_thread::sleep_for(budget - elapsed);
        }
    }
}

void Application::RunStarts() {
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].Get();
        if (c) c->RunStart();
    }
    startQueue.clear();
}

void Application::RunUpdates(bool late) {
    const std::size_t count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (!c || !c->started || !c->enabledState) continue;
        if (late) {
            if (c->lateUpdateOverridden) Guarded(c, [c] { c->LateUpdate(); });
        } else if (c->updateOverridden) {
            Guarded(c, [c] { c->Update(); });
        }
    }
}

void Application::QueueDestroy(Object* object) { destroyQueue.emplace_back(object); }

void Application::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroying others); loop until quiet.
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : queue)
            if (Object* o = ref.Get()) Object::DestroyImmediate(o);
    }
}

void Application::RegisterForUpdates(Component* component) {
    if (component->registryIndex >= 0 || component->componentKind() == ComponentKind::Transform) return;
    component->registryIndex = static_cast<int>(updateList.size());
    updateList.push_back(component);
    ++liveComponents;
}

void Application::UnregisterForUpdates(Component* component) {
    if (component->registryIndex < 0) return;
    updateList[component->registryIndex] = nullptr;
    component->registryIndex = -1;
    --liveComponents;
}

void Application::QueueStart(Component* component) { startQueue.emplace_back(component); }

std::size_t Application::EntityCount() const {
    std::size_t count = 0;
    for (Scene* s : scenes.AllScenes())
        s->Walk([&](Entity*) {
            ++count;
            return true;
        });
    return count;
}

void Application::SendApplicationFocus(bool hasFocus) {
    focused = hasFocus;
    std::vector<Ref<Component>> targets;
    for (Component* c : updateList)
        if (c) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.Get()) Guarded(c, [&] { c->OnApplicationFocus(hasFocus); });
}

}  // namespace Engine
