#pragma once
// Ref<T>: a weak reference to an engine object. It compares equal to null once the object is destroyed,
// and never dangles: Get() returns nullptr for a destroyed object.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle(other.RawHandle()), pointer(other.RawPointer()) {}

    T* Get() const { return (handle && handle->object) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // The pointer as it was set, even when destroyed (for identity comparisons only).
    T* RawPointer() const { return pointer; }
    const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle; }
    // Set once and not cleared: true for a reference that was never assigned.
    bool IsUnset() const { return handle == nullptr; }

    void Reset(T* object = nullptr) {
        pointer = object;
        if (object) {
            const Object* base = object;
            handle = base->Handle();
        } else {
            handle.reset();
        }
    }

    // Dynamic cast to another type of the same object.
    template <typename U>
    Ref<U> As() const {
        Ref<U> result;
        if (T* p = Get()) result.Reset(dynamic_cast<U*>(p));
        return result;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectHandle> handle;
    T* pointer = nullptr;
};

template <typename T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace Engine

template <typename T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.RawPointer()); }
};
