#pragma once
// Event<Args...>: a multicast delegate.
//
//   onMatched.AddListener(this, &Tray::OnMatched);     // removed by the same (object, method) pair
//   auto token = onMatched.AddListener([](int t) {});   // removed by its token
//   onMatched.Invoke(3);
//
// Listeners run in the order they were added. A listener may add or remove listeners (itself included)
// while the event runs: removals take effect at once, additions from the next Invoke. An exception in one
// listener is logged and the others still run. Copying an event copies nothing: listeners belong to it.
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Guard.h"

namespace Engine {

using ListenerToken = unsigned long long;

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    template <typename T>
    void AddListener(T* object, void (T::*method)(Args...)) {
        Entry e;
        e.token = ++lastToken;
        e.object = object;
        std::memcpy(e.method, &method, sizeof(method) <= sizeof(e.method) ? sizeof(method) : sizeof(e.method));
        e.fn = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        entries.push_back(std::move(e));
    }

    template <typename T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, sizeof(method) <= sizeof(key) ? sizeof(method) : sizeof(key));
        // Like the usual delegates: one removal takes out the last matching subscription.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->removed && it->object == object && std::memcmp(it->method, key, sizeof(key)) == 0) {
                Remove(*it);
                return;
            }
        }
    }

    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    ListenerToken AddListener(F&& callable) {
        Entry e;
        e.token = ++lastToken;
        e.fn = std::function<void(Args...)>(std::forward<F>(callable));
        entries.push_back(std::move(e));
        return e.token;
    }

    void RemoveListener(ListenerToken token) {
        for (auto& e : entries)
            if (e.token == token && !e.removed) {
                Remove(e);
                return;
            }
    }

    void RemoveAllListeners() {
        // Mark first: compacting while walking the entries would free the one being looked at.
        for (auto& e : entries) e.removed = true;
        if (depth > 0)
            pendingRemovals = true;
        else
            Compact();
    }

    int ListenerCount() const {
        int n = 0;
        for (const auto& e : entries) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps references valid while listeners are added during the call.
            Entry& e = entries[i];
            if (e.removed) continue;
            Guarded(nullptr, [&] { e.fn(args...); });
        }
        if (--depth == 0 && pendingRemovals) Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        ListenerToken token = 0;
        const void* object = nullptr;
        char method[2 * sizeof(void*)] = {};
        std::function<void(Args...)> fn;
        bool removed = false;
    };

    void Remove(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        if (depth > 0) {
            pendingRemovals = true;
        } else {
            Compact();
        }
    }
    void Compact() {
        pendingRemovals = false;
        std::deque<Entry> kept;
        for (auto& e : entries)
            if (!e.removed) kept.push_back(std::move(e));
        entries.swap(kept);
    }

    std::deque<Entry> entries;
    ListenerToken lastToken = 0;
    int depth = 0;
    bool pendingRemovals = false;
};

}  // namespace Engine
