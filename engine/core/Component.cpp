/*
 * Turns the entity's active state and the component's own switch into lifecycle callbacks. Refresh
 * is where both meet: it compares the wanted state with the one last delivered, so calling it
 * again without a change delivers nothing. It also enters the component in the application's
 * update list and start queue, from which RunStart is called later. Teardown delivers the last
 * callbacks, and DestroyNow then has the entity give the component up.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

Component::Component() = default;

// The application may already be gone, hence TryCurrent. After a Teardown the component is no
// longer registered and unregistering does nothing.
Component::~Component() {
    if (Application* app = Application::TryCurrent()) {
        app->UnregisterForUpdates(this);
        app->Routines().StopAll(static_cast<const Object*>(this));
    }
}

const std::string& Component::GetName() const { return entity ? entity->GetName() : Object::GetName(); }

void Component::SetName(std::string value) {
    if (entity)
        entity->SetName(std::move(value));
    else
        Object::SetName(std::move(value));
}

Transform* Component::GetTransform() const { return entity ? entity->GetTransform() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabledState; }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Refresh();
}

void Component::Refresh() {
    if (destroyed || !entity) return;
    Application* app = Application::TryCurrent();
    // No callback runs yet; the entity is noted, and closing the outermost construction refreshes
    // it.
    if (app && app->IsConstructing()) {
        app->NoteConstructed(entity);
        return;
    }
    const bool active = entity->activeInHierarchy();
    if (active && !awoken) {
        // Set before the call, so a Refresh from inside Awake can't run it a second time.
        awoken = true;
        Ref<Component> self(this);
        Guarded(this, [&] { Awake(); });
        if (!self || destroyed) return;
    }
    if (!active) StopAllCoroutines();
    // Reads `enabled` after Awake, so a component that switches itself off there gets no OnEnable.
    const bool want = active && enabled && !destroyed;
    if (want && !enabledState) {
        enabledState = true;
        if (app) app->RegisterForUpdates(this);
        Ref<Component> self(this);
        Guarded(this, [&] { OnEnable(); });
        if (!self) return;
        // OnEnable may have disabled the component again, so the state is checked once more.
        if (!started && app && enabledState) app->QueueStart(this);
    } else if (!want && enabledState) {
        enabledState = false;
        if (app) app->UnregisterForUpdates(this);
        Guarded(this, [&] { OnDisable(); });
    }
}

void Component::RunStart() {
    // A component disabled while waiting stays unstarted and is queued again when next enabled. If
    // that leaves it in the queue twice, the second entry stops here.
    if (started || !enabledState) return;
    started = true;
    Guarded(this, [&] { Start(); });
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!entity || !entity->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (entity ? entity->GetName() : std::string()) +
                       "' is inactive!",
                   this);
        return {};
    }
    Application& app = Application::Current();
    // The handle goes along as a token, so the check for a living owner never has to touch the
    // component itself.
    return app.Routines().Start(std::move(routine), static_cast<const Object*>(this), Handle(),
                                [](const void* token) { return static_cast<const ObjectHandle*>(token)->object != nullptr; });
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (Application* app = Application::TryCurrent()) app->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Application* app = Application::TryCurrent()) app->Routines().StopAll(static_cast<const Object*>(this));
}

// Delivers the last callbacks; the entity frees the component afterwards.
void Component::Teardown() {
    if (destroyed) return;
    // Set first: a Refresh or another destruction from the callbacks below then returns at once.
    destroyed = true;
    if (enabledState) {
        enabledState = false;
        if (Application* app = Application::TryCurrent()) app->UnregisterForUpdates(this);
        Guarded(this, [&] { OnDisable(); });
    }
    StopAllCoroutines();
    if (awoken) Guarded(this, [&] { OnDestroy(); });
    // Comes last, so references to the component still resolve during OnDisable and OnDestroy.
    KillHandle();
}

void Component::DestroyNow() {
    if (destroyed) return;
    if (entity && entity->GetTransform() == this) {
        Log::Error("Destroying the transform component is not permitted; destroy the entity instead.", this);
        return;
    }
    Teardown();
    if (entity) entity->RemoveComponent(this);  // frees this
}

}  // namespace Engine
