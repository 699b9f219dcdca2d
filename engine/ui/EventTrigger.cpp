#include "engine/ui/EventTrigger.h"

namespace Engine::UI {

void EventTrigger::Execute(EventTriggerType type, BaseEventData& data) {
    // A callback may add or remove entries; std::list keeps the iterator of the next one valid unless
    // that very entry is removed, so step past each entry before running it.
    for (auto it = triggers.begin(); it != triggers.end();) {
        auto current = it++;
        if (current->eventID == type) current->callback.Invoke(data);
    }
}

}  // namespace Engine::UI
