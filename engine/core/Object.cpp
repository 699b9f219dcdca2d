/*
 * Gives each object an id and a handle that Refs share, and destroys in two steps: Destroy flags
 * the object and queues it, or calls DestroyNow at once when no application exists.
 */
#include "engine/core/Object.h"

#include "engine/core/Application.h"

namespace Engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string n) : name(std::move(n)), instanceId(nextInstanceId++), handle(std::make_shared<ObjectHandle>()) {
    handle->object = this;
}

Object::~Object() { KillHandle(); }

void Object::KillHandle() {
    if (handle) handle->object = nullptr;
}

void Object::Destroy(Object* object) {
    if (!IsAlive(object) || object->handle->destroyRequested) return;
    // Set before the hook runs, so a Destroy of the same object from inside it returns at the
    // check above.
    object->handle->destroyRequested = true;
    object->OnDestroyRequested();
    Application* app = Application::TryCurrent();
    if (app) {
        app->QueueDestroy(object);
    } else {
        object->DestroyNow();
    }
}

// Goes ahead even when a Destroy is already pending, and skips the OnDestroyRequested hook.
void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    object->handle->destroyRequested = true;
    object->DestroyNow();
}

void Object::OnDestroyRequested() {}

// Plain objects (assets) are owned elsewhere; destroying one only marks it dead.
void Object::DestroyNow() { KillHandle(); }

}  // namespace Engine
