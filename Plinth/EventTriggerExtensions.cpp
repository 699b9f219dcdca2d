/*
 * Looks up, creates or drops a trigger's entries by event type, keeping all state in the trigger's
 * own list.
 */
#include "Plinth/EventTriggerExtensions.h"

namespace Marlow::Plinth::EventTriggerExtensions {

namespace detail {

EventTrigger& Require(EventTrigger* trigger) {
    if (!trigger) throw Engine::ArgumentError("trigger");
    return *trigger;
}

EventTrigger::Entry* FindEntry(EventTrigger& trigger, EventTriggerType eventType) {
    for (EventTrigger::Entry& entry : trigger.triggers)
        if (entry.eventID == eventType) return &entry;
    return nullptr;
}

EventTrigger::Entry& EntryFor(EventTrigger& trigger, EventTriggerType eventType) {
    if (EventTrigger::Entry* entry = FindEntry(trigger, eventType)) return *entry;
    return trigger.triggers.emplace_back(eventType);
}

}  // namespace detail

Engine::ListenerToken AddListener(EventTrigger* trigger, EventTriggerType eventType,
                                  std::function<void(BaseEventData&)> listener) {
    // Both arguments are checked before EntryFor runs, so a rejected call leaves no empty entry on
    // the trigger.
    EventTrigger& t = detail::Require(trigger);
    if (!listener) throw Engine::ArgumentError("listener");
    return detail::EntryFor(t, eventType).callback.AddListener(std::move(listener));
}

void RemoveListener(EventTrigger* trigger, EventTriggerType eventType, Engine::ListenerToken listener) {
    EventTrigger& t = detail::Require(trigger);
    if (listener == 0) throw Engine::ArgumentError("listener");
    // FindEntry is used here because EntryFor would append an entry just to remove nothing from
    // it. An entry that loses its last listener stays in the list.
    if (EventTrigger::Entry* entry = detail::FindEntry(t, eventType)) entry->callback.RemoveListener(listener);
}

void RemoveAllListenersForType(EventTrigger* trigger, EventTriggerType eventType) {
    EventTrigger& t = detail::Require(trigger);
    // The lookups stop at the first entry of a type, but this also drops later duplicates, which a
    // trigger may already hold.
    t.triggers.remove_if([eventType](const EventTrigger::Entry& entry) { return entry.eventID == eventType; });
}

}  // namespace Marlow::Plinth::EventTriggerExtensions
