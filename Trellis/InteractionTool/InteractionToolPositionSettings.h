#pragma once
// InteractionToolPositionSettings: where a tool rests, how far from the finger it is held, its size and
// its poses. Loaded from "InteractionToolPositionSettings"; a visible tool usually carries its own and
// hands it to the tool it follows.
#include <glm/glm.hpp>

#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::InteractionTool {

class InteractionToolPositionSettings : public Plinth::SettingsAsset<InteractionToolPositionSettings> {
public:
    glm::vec2 idlePosition{0.0f};  // fraction of the screen where the tool rests
    glm::vec2 fingerOffset{0.0f};  // fraction of the screen added to the finger position
    float scale = 0.0f;            // the visible tool's uniform scale
    glm::vec3 idleRotation{0.0f};  // Euler angles, degrees
    glm::vec3 interactionRotation{0.0f};
    bool faceInteractionObject = false;
    glm::vec3 hintUpVector{0.0f, 1.0f, 0.0f};
    glm::vec3 trackAxes{1.0f};     // per-axis factors of the facing rotation

    const glm::vec2& IdlePosition() const { return idlePosition; }
    const glm::vec2& FingerOffset() const { return fingerOffset; }
    float Scale() const { return scale; }
    const glm::vec3& IdleRotation() const { return idleRotation; }
    const glm::vec3& InteractionRotation() const { return interactionRotation; }
    bool FaceInteractionObject() const { return faceInteractionObject; }
    const glm::vec3& HintUpVector() const { return hintUpVector; }
    const glm::vec3& TrackAxes() const { return trackAxes; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::InteractionTool
