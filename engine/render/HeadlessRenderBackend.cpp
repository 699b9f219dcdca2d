/*
 * Answers size and text queries without a window, and turns one frame into a PNG on request: a
 * surface in memory, a software renderer on it, a canvas drawing through that, then the file
 * write. Failures come back as false with the library's message in `error`.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include <SDL_image.h>

#include "engine/render/Screen.h"

namespace Engine {

glm::ivec2 HeadlessRenderBackend::OutputSize() const { return {Screen::width(), Screen::height()}; }

bool HeadlessRenderBackend::Capture(const RenderFrame& frame, const std::string& path, std::string& error) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(target);
        return false;
    }
    {
        // The inner scope ends the canvas's life before the renderer it was given is destroyed.
        SdlCanvas canvas(renderer, fonts);
        canvas.Draw(frame);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    bool ok = IMG_SavePNG(target, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(target);
    return ok;
}

glm::vec2 HeadlessRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    return fonts.Measure(text, fontSize, bold, wrapWidth);
}

}  // namespace Engine
