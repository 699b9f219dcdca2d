#pragma once
// Listeners on an EventTrigger by event type. Each type's listeners live on the trigger's first entry of
// that type, which is made when the first listener joins.
//
//   EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerDown, this, &Column::OnPressed);
//   EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::PointerDown, this, &Column::OnPressed);
//   auto token = EventTriggerExtensions::AddListener(trigger, EventTriggerType::Drag, [](BaseEventData&) {});
//
// A member listener is removed by the same (object, method) pair, a callable by its token. A missing
// listener (null object or method, empty function) is an ArgumentError naming "listener". Do not remove
// the entries of a type from inside one of that entry's own callbacks.
#include <functional>

#include "engine/core/Errors.h"
#include "engine/events/Event.h"
#include "engine/ui/EventTrigger.h"

namespace Marlow::Plinth::EventTriggerExtensions {

using Engine::BaseEventData;
using Engine::UI::EventTrigger;
using Engine::UI::EventTriggerType;

namespace detail {
EventTrigger& Require(EventTrigger* trigger);
// The first entry of the type; made and appended when there is none.
EventTrigger::Entry& EntryFor(EventTrigger& trigger, EventTriggerType eventType);
// The first entry of the type, or null.
EventTrigger::Entry* FindEntry(EventTrigger& trigger, EventTriggerType eventType);
}  // namespace detail

template <typename T>
void AddListener(EventTrigger* trigger, EventTriggerType eventType, T* listener, void (T::*method)(BaseEventData&)) {
    EventTrigger& t = detail::Require(trigger);
    if (!listener || !method) throw Engine::ArgumentError("listener");
    detail::EntryFor(t, eventType).callback.AddListener(listener, method);
}

template <typename T>
void RemoveListener(EventTrigger* trigger, EventTriggerType eventType, T* listener, void (T::*method)(BaseEventData&)) {
    EventTrigger& t = detail::Require(trigger);
    if (!listener || !method) throw Engine::ArgumentError("listener");
    if (EventTrigger::Entry* entry = detail::FindEntry(t, eventType)) entry->callback.RemoveListener(listener, method);
}

Engine::ListenerToken AddListener(EventTrigger* trigger, EventTriggerType eventType,
                                  std::function<void(BaseEventData&)> listener);
void RemoveListener(EventTrigger* trigger, EventTriggerType eventType, Engine::ListenerToken listener);

// Removes every entry of the type, with its listeners.
void RemoveAllListenersForType(EventTrigger* trigger, EventTriggerType eventType);

}  // namespace Marlow::Plinth::EventTriggerExtensions
