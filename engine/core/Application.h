#pragma once
// Application: the frame loop and the owner of everything that lives while the game runs.
//
// One frame, in order:
//   input stage hooks -> queued scene loads -> Start of new components -> Update -> routines ->
//   tween stage hooks -> LateUpdate -> render stage hooks -> deferred destruction
//
// Services (the asset database, the tween manager, input, ...) are per application: Service<T>() makes
// one on first use and the application destroys them, newest first, when it ends. Only one application
// runs at a time; Current() is it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

class Component;
class Entity;

enum class FrameStage { Input, AfterRoutines, Render, EndOfFrame };

class Service {
public:
    virtual ~Service() = default;
};

struct ApplicationOptions {
    bool headless = true;        // fixed 1/60 s frames, no waiting
    std::uint64_t seed = 1;
    int targetFrameRate = 60;    // windowed pacing; -1 runs as fast as it can
};

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();      // throws when none runs
    static Application* TryCurrent();

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }
    TimeState& TimeData() { return time; }
    const ApplicationOptions& Options() const { return options; }
    bool IsHeadless() const { return options.headless; }

    template <typename T>
    T& GetService() {
        const unsigned id = TypeIdOf<T>();
        if (id < services.size() && services[id]) return static_cast<T&>(*services[id]);
        // Made before it is stored: its constructor may make other services.
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddService(id, std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindService() {
        const unsigned id = TypeIdOf<T>();
        return id < services.size() ? static_cast<T*>(services[id].get()) : nullptr;
    }

    // Hooks of other engine services into the frame; lower order runs first within a stage.
    int AddFrameHook(FrameStage stage, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(int id);

    // Start-up actions run once, in the order added, before the first scene loads (Boot).
    void AddStartupAction(std::function<void()> action);
    // Runs the start-up actions, then loads the first scene.
    void Boot(const std::string& firstScene);
    bool HasBooted() const { return booted; }

    void Step();                 // one frame
    void RunFrames(int count);
    // Runs until Quit(); windowed frames are paced to the target frame rate. In a browser the frames are
    // the page's animation frames and Run does not return.
    void Run();
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    int targetFrameRate() const { return options.targetFrameRate; }
    void SetTargetFrameRate(int fps) { options.targetFrameRate = fps; }
    // Headless frames last this long (1/60 s by default).
    void SetFixedFrameTime(double seconds) { fixedFrameTime = seconds; }

    // Delivers OnApplicationFocus to every active component.
    void SendApplicationFocus(bool hasFocus);
    bool HasFocus() const { return focused; }

    // While construction is open, new components get no callbacks; when the outermost construction
    // closes, every entity built meanwhile is brought to life in creation order (Awake, OnEnable).
    // Scene loads and template instantiation build inside one, so a builder sets fields before Awake.
    void BeginConstruction();
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth > 0; }

    // Engine internals.
    void NoteConstructed(Entity* entity);
    void QueueDestroy(Object* object);
    void RegisterForUpdates(Component* component);
    void UnregisterForUpdates(Component* component);
    void QueueStart(Component* component);
    std::size_t LiveComponentCount() const { return liveComponents; }
    std::size_t EntityCount() const;
    bool InFrame() const { return inFrame; }
    // When the running frame began (real time), for the frame's CPU split.
    std::chrono::steady_clock::time_point FrameStartTime() const { return frameStart; }
    // The main thread's CPU time (ThreadCpuSeconds) when the running frame began; read only for windowed
    // frames (0 headless, where a frame is all logic and its wall time says enough).
    double FrameStartCpuSeconds() const { return frameStartCpu; }
    // Holds the memory of an object destroyed during a frame until the frame ends, so that code still
    // running inside it (an Update that destroyed its own entity or unloaded its scene) returns safely.
    // Outside a frame the object is freed at once.
    void FreeAfterFrame(std::unique_ptr<Object> dead);

private:
    void RunHooks(FrameStage stage);
    void RunStarts();
    void RunUpdates(bool late);
    void FlushDestroyed();
    void AdvanceClock();

    struct Hook {
        int id;
        FrameStage stage;
        int order;
        std::function<void()> fn;
    };

    ApplicationOptions options;
    TimeState time;
    SceneManager scenes;
    RoutineScheduler routines;
    std::vector<Hook> hooks;
    std::vector<int> stageHooks;  // ids of the stage being run
    int nextHookId = 1;
    std::vector<std::function<void()>> startupActions;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<Object>> freedAfterFrame;
    std::vector<Component*> updateList;  // enabled components; null slots are removed at frame end
    std::vector<Ref<Component>> startQueue;
    void AddService(unsigned id, std::unique_ptr<Service> service);

    std::vector<std::unique_ptr<Service>> services;  // by type id: a frame asks for services often
    std::vector<unsigned> serviceOrder;
    std::size_t liveComponents = 0;
    int constructionDepth = 0;
    std::vector<Ref<Entity>> constructed;
    double fixedFrameTime = 1.0 / 60.0;
    std::chrono::steady_clock::time_point startTime;
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::steady_clock::time_point frameStart;
    double frameStartCpu = 0;
    bool booted = false;
    bool quitRequested = false;
    bool inFrame = false;
    bool focused = true;

    friend class Component;
};

}  // namespace Engine
