#pragma once
// Event<Args...>: a multicast delegate.
//
//   onMatched.AddListener(this, &Tray::OnMatched);     // removed by the same (object, method) pair
//   auto token = onMatched.AddListener([](int t) {});   // removed by its token
//   onMatched.Invoke(3);
//
// Listeners run in the order they were added. An Invoke runs the listeners as they were when it began:
// one added during the call runs from the next Invoke, one removed during the call still runs in it (a
// nested Invoke begins later, so it sees both changes). A listener that is an engine object (a
// component, say) is never called once that object is destroyed; it is dropped instead. An exception in
// one listener is logged and the others still run. The event may be destroyed by one of its listeners:
// the call then stops there. Copying an event copies nothing: listeners belong to it.
//
// Dispatch allocates nothing: removals during a call only mark the entry, and the list is compacted
// when the outermost call ends. Adding a member function listener allocates no callable.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace Engine {

using ListenerToken = unsigned long long;

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() {
        if (destroyedFlag) *destroyedFlag = true;
    }

    template <typename T>
    void AddListener(T* object, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Entry::method), "a member function pointer this large is not kept");
        Entry& e = Append();
        e.object = object;
        std::memcpy(e.method, &method, sizeof(Method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) e.handle = static_cast<const Object*>(object)->Handle();
        }
        e.call = &CallMember<T>;
    }

    template <typename T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, sizeof(method));
        // Like the usual delegates: one removal takes out the last matching subscription.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->removedAt && it->object == object && std::memcmp(it->method, key, sizeof(key)) == 0) {
                Remove(*it);
                return;
            }
        }
    }

    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    ListenerToken AddListener(F&& callable) {
        Entry& e = Append();
        e.fn = std::make_unique<std::function<void(Args...)>>(std::forward<F>(callable));
        return e.token;
    }

    void RemoveListener(ListenerToken token) {
        for (auto& e : entries)
            if (e.token == token && !e.removedAt) {
                Remove(e);
                return;
            }
    }

    void RemoveAllListeners() {
        const ListenerToken stamp = ++clock;
        for (auto& e : entries)
            if (!e.removedAt) e.removedAt = stamp;
        pendingRemovals = true;
        Settle();
    }

    // Listeners that would run in an Invoke now.
    int ListenerCount() const {
        int n = 0;
        for (const auto& e : entries) n += e.removedAt || e.Destroyed() ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        const ListenerToken began = ++clock;
        // Entries are appended and compaction waits for the outermost call, so the first `count`
        // entries are the ones there were when this call began.
        const std::size_t count = entries.size();
        bool destroyed = false;
        bool* const outerFlag = destroyedFlag;
        destroyedFlag = &destroyed;
        ++depth;
        for (std::size_t i = 0; i < count; ++i) {
            // Listeners added during the call may move the entries: `e` is not read once the listener
            // runs. What it runs does not move: a member listener is read before it is called, and a
            // callable lives on its own.
            Entry& e = entries[i];
            if (e.removedAt && e.removedAt < began) continue;
            const ObjectHandle* const handle = e.handle.get();
            if (handle && !handle->object) [[unlikely]] {
                if (!e.removedAt) e.removedAt = ++clock;
                pendingRemovals = true;
                continue;
            }
            try {
                if (e.call)
                    e.call(e, args...);
                else
                    (*e.fn)(args...);
            } catch (...) {
                // The listener is the context, unless the event went with the throw.
                LogException(std::current_exception(), destroyed || !handle ? nullptr : handle->object);
            }
            if (destroyed) [[unlikely]] {
                // This event is gone; so is every member read below.
                if (outerFlag) *outerFlag = true;
                return;
            }
        }
        destroyedFlag = outerFlag;
        --depth;
        Settle();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        // What a call reads first: a member function listener is called through `call`, any other
        // through `fn`.
        void (*call)(const Entry&, Args...) = nullptr;
        // The clock when it was removed; 0 while it is subscribed.
        ListenerToken removedAt = 0;
        // The liveness of an engine-object listener; null for others.
        std::shared_ptr<ObjectHandle> handle;
        std::unique_ptr<std::function<void(Args...)>> fn;
        const void* object = nullptr;
        char method[2 * sizeof(void*)] = {};
        ListenerToken token = 0;

        bool Destroyed() const { return handle && !handle->object; }
    };

    template <typename T>
    static void CallMember(const Entry& e, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, e.method, sizeof(method));
        (static_cast<T*>(const_cast<void*>(e.object))->*method)(std::forward<Args>(args)...);
    }

    Entry& Append() {
        Entry& e = entries.emplace_back();
        e.token = ++lastToken;
        return e;
    }
    void Remove(Entry& e) {
        e.removedAt = ++clock;
        pendingRemovals = true;
        Settle();
    }
    // Drops removed entries unless a call is running over them.
    void Settle() {
        if (depth > 0 || !pendingRemovals) return;
        pendingRemovals = false;
        std::erase_if(entries, [](const Entry& e) { return e.removedAt != 0; });
    }

    std::vector<Entry> entries;
    ListenerToken lastToken = 0;
    // Orders removals against the calls that were running when they happened.
    ListenerToken clock = 0;
    int depth = 0;
    bool pendingRemovals = false;
    // Set by the destructor, so a call in progress stops touching this event.
    bool* destroyedFlag = nullptr;
};

}  // namespace Engine
