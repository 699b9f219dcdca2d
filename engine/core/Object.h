#pragma once
// Base of every engine object (entity, component, asset): a name, an instance id and a liveness handle.
// Ref<T> (Ref.h) holds the handle weakly, so a reference to a destroyed object reads as null.
#include <memory>
#include <string>

namespace Engine {

// Shared between an object and every Ref to it; outlives the object.
struct ObjectHandle {
    class Object* object = nullptr;  // null once the object is destroyed
    bool destroyRequested = false;   // Destroy() called, destruction pending at end of frame
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its entity's.
    virtual const std::string& GetName() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    int GetInstanceID() const { return instanceId; }

    // The handle every Ref shares; alive while this object is.
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle; }
    bool IsDestroyRequested() const { return handle->destroyRequested; }

    // Null or destroyed: the test the game uses for every reference.
    static bool IsAlive(const Object* object) { return object && object->handle->object == object; }

    // Deferred to the end of the frame while the game runs.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

protected:
    // Called by Destroy/DestroyImmediate; entities and components override to detach and free themselves.
    virtual void OnDestroyRequested();
    virtual void DestroyNow();
    // Marks the handle dead; callers then free the object.
    void KillHandle();

private:
    std::string name;
    int instanceId;
    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace Engine
