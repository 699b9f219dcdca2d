/*
 * Parses one blend step from JSON and finds its target camera at the moment of use. Read checks
 * the values and keeps only the camera's name, since the scene holding it need not be loaded yet.
 * Target later turns that name into a pointer, searching again on each call that has to rely on
 * the name, so the result is not cached.
 */
#include "Trellis/Transitions/VirtualCameraTransitionBlend.h"

#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

template <>
struct Engine::EnumNames<Engine::BlendStyle> {
    static constexpr std::string_view names[] = {"Cut", "Linear", "EaseInOut", "EaseIn", "EaseOut", "Custom"};
};

namespace Marlow::Trellis::Transitions {

namespace {

constexpr float LongestBlend = 60.0f;  // seconds

void ReadBlend(const Engine::JsonReader& json, Engine::BlendDefinition& blend) {
    if (!json.IsObject()) json.Fail("an object with a \"Style\" and a \"Time\"");
    json.Get("Style", blend.style);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too;
    // 0 and 60 themselves pass.
    if (json.Get("Time", blend.time) && !(blend.time >= 0.0f && blend.time <= LongestBlend))
        json.Field("Time").FailWith("a blend time must be 0 to 60 seconds");
    if (json.Get("CustomCurve", blend.customCurve)) {
        // Starts below the lowest permitted time, so the first key passes the order check.
        float previous = -1.0f;
        for (const glm::vec2& key : blend.customCurve) {
            if (!(key.x >= 0.0f && key.x <= 1.0f && key.y >= 0.0f && key.y <= 1.0f))
                json.Field("CustomCurve").FailWith("curve keys are [time, weight] pairs, each 0 to 1");
            // Equal times are accepted: 0, 0.3, 0.3, 1 passes, while 0, 0.5, 0.3 fails at the
            // third key.
            if (key.x < previous) json.Field("CustomCurve").FailWith("curve keys must come in rising time");
            previous = key.x;
        }
    }
}

}  // namespace

// A live To wins over ToName. Without it the result is null when there is no name, no running
// application or no match.
Engine::VirtualCamera* VirtualCameraTransitionBlend::Target() const {
    if (Engine::VirtualCamera* camera = To.Get()) return camera;
    if (ToName.empty()) return nullptr;
    Engine::Application* app = Engine::Application::TryCurrent();
    if (!app) return nullptr;
    for (Engine::Scene* scene : app->Scenes().AllScenes()) {
        Engine::VirtualCamera* found = nullptr;
        scene->Walk(
            [&](Engine::Entity* e) {
                // After a match the remaining callbacks return here, which keeps the first camera
                // found; entities already marked for destruction are passed over.
                if (found || e->IsDestroyRequested()) return false;
                // An entity with the right name but no virtual camera leaves found null, so the
                // search goes on to later ones.
                if (e->GetName() == ToName) found = e->GetComponent<Engine::VirtualCamera>();
                return found == nullptr;
            },
            true);
        if (found) return found;
    }
    return nullptr;
}

void VirtualCameraTransitionBlend::Read(const Engine::JsonReader& json) {
    if (json.Has("To")) {
        const Engine::JsonReader to = json.Field("To");
        // An empty string is refused because Target takes an empty ToName to mean that no name was
        // given.
        if (!to.Json().is_string() || to.Json().get_ref<const std::string&>().empty())
            to.Fail("the name of a virtual camera's entity");
        ToName = to.Json().get_ref<const std::string&>();
    }
    if (json.Has("Blend")) ReadBlend(json.Field("Blend"), Blend);
}

}  // namespace Marlow::Trellis::Transitions
