#pragma once
// EventTrigger: forwards the pointer events its entity receives to callbacks listed per event type.
//
//   auto& entry = trigger->triggers.emplace_back(EventTriggerType::PointerClick);
//   entry.callback.AddListener([](BaseEventData& data) { ... });
//
// Every entry of the event's type runs, in list order. Entries live in a std::list so that adding or
// removing one leaves the others (and their listeners) in place. A callback may add entries and remove
// other entries, not the entry that is running it.
#include <list>

#include "engine/events/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    struct Entry {
        explicit Entry(EventTriggerType type = EventTriggerType::PointerClick) : eventID(type) {}
        EventTriggerType eventID;
        Event<BaseEventData&> callback;
    };
    std::list<Entry> triggers;

    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }

private:
    void Execute(EventTriggerType type, BaseEventData& data);
};

}  // namespace Engine::UI
