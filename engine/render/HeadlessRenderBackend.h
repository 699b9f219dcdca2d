#pragma once
// HeadlessRenderBackend: no window and no drawing. Frames are dropped; a screenshot is drawn on demand
// by SDL's software renderer into memory (no display needed); text is measured with the real font.
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlCanvas.h"

namespace Engine {

class HeadlessRenderBackend : public RenderBackend {
public:
    glm::ivec2 OutputSize() const override;
    void Submit(const RenderFrame&) override {}
    bool Capture(const RenderFrame& frame, const std::string& path, std::string& error) override;
    glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) override;
    bool IsHeadless() const override { return true; }
    bool DrawsFrames() const override { return false; }

private:
    FontCache fonts;
};

}  // namespace Engine
