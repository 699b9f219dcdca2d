#pragma once
// RenderBackend: what draws built frames. The headless backend draws nothing; the SDL window backend
// draws into its window.
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/SubmitStages.h"

namespace Engine {

class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Called at the start of each frame's input stage (the window reads its events here).
    virtual void BeginFrame() {}
    // The drawing surface's size in pixels (the renderer's output size for a window).
    virtual glm::ivec2 OutputSize() const = 0;
    // Draws the frame; Present then shows it.
    virtual void Submit(const RenderFrame& frame) = 0;
    virtual void Present() {}
    // Draws the frame off screen and writes it as a PNG. False, with the reason in `error`, on failure.
    virtual bool Capture(const RenderFrame& frame, const std::string& path, std::string& error) = 0;
    // The size in pixels of a line or a wrapped block of text.
    virtual glm::vec2 MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) = 0;
    // Starts making a picture about to be drawn for the first time, at a scale RasterScale gave for one
    // drawn like it (SdlCanvas::RasterAhead). Backends that keep no rasters do nothing and give (0, 0).
    virtual void RasterAhead(const Texture& texture, glm::vec2 scale) {}
    virtual glm::vec2 RasterScale(const Texture& texture) const { return glm::vec2(0.0f); }
    // Frees whatever the backend keeps for textures that are gone.
    virtual void ReleaseUnused() {}
    // The bytes of pixels the backend keeps for textures (0 when it keeps none).
    virtual std::size_t TextureBytes() const { return 0; }
    // Calls to the renderer the last submitted frame took (-1 when the backend does not count them).
    virtual int DrawCalls() const { return -1; }
    // Runs of consecutive draws of one texture, blend and clip in that frame: each is what one call
    // could draw (-1 when the backend does not count them).
    virtual int TextureRuns() const { return -1; }
    // Where the last submit spent its time (all zero when the backend does not measure it).
    virtual SubmitStages LastSubmitStages() const { return {}; }
    virtual bool IsHeadless() const = 0;
    // False when Submit would drop the frame unseen, so the frame need not be built for it.
    virtual bool DrawsFrames() const { return true; }
};

}  // namespace Engine
