/*
 * Hands a zoom to the shared ZoomableManager and finishes a frame later, leaving the manager to
 * carry the zoom on. Read fills the fields that the routine uses when it runs.
 */
#include "Trellis/Transitions/ZoomableTransition.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "Trellis/Zoomable/ZoomableManager.h"

namespace Marlow::Trellis::Transitions {

Engine::Routine ZoomableTransition::GetTransitionRoutine() {
    Zoomable::ZoomableManager* manager = Zoomable::ZoomableManager::Instance();
    // Without a manager the routine logs and ends at once, without the one-frame wait, so a
    // sequence containing it can go on.
    if (!manager) {
        Engine::Log::Error("A zoom transition needs the ZoomableManager (made at start-up by RegisterZoomableStartup); "
                           "it is skipped.");
        co_return;
    }
    manager->SetZoom(HasCustomZoom ? ZoomData : manager->OriginalZoomData(), Duration);
    co_await Engine::NextFrame();
}

void ZoomableTransition::Read(const Engine::JsonReader& json) {
    json.Get("HasCustomZoom", HasCustomZoom);
    json.Get("ZoomData", ZoomData);
    // The negated test also rejects NaN; a duration of 0 is valid.
    if (json.Get("Duration", Duration) && !(Duration >= 0.0f && Duration <= 60.0f))
        json.Field("Duration").FailWith("a zoom lasts 0 to 60 seconds");
}

}  // namespace Marlow::Trellis::Transitions
