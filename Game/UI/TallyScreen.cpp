/*
 * Shows and hides the end-of-level panel through its active flag and animator triggers, and
 * requests its pictures' rasters before it is first shown. Play and Reset both fetch the animator
 * through RequireAnimator, which throws an error naming the screen when the reference is empty.
 * RasterPicturesAhead changes nothing on the screen itself; it only measures the child images and
 * passes the sizes to the render service.
 */
#include "Game/UI/TallyScreen.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

void TallyScreen::Play() {
    SetActive(true);
    RequireAnimator().SetTrigger(tallyIn);
}

void TallyScreen::Reset() {
    RequireAnimator().SetTrigger(tallyOut);
    SetActive(false);
}

void TallyScreen::RasterPicturesAhead() const {
    Engine::RenderService& render = Engine::RenderService::Of();
    if (render.Backend().IsHeadless()) return;
    float canvasScale = 1.0f;
    if (const Engine::UI::Canvas* canvas = Canvas.Get())
        if (const auto* scaler = canvas->GetEntity()->GetComponent<Engine::UI::CanvasScaler>(); scaler && scaler->IsEnabled())
            canvasScale = scaler->ScaleFor({static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
    // Local scales are left out: the opening animation ends with every part at scale 1.
    for (const Engine::UI::Image* image : GetEntity()->GetComponentsInChildren<Engine::UI::Image>(true)) {
        const Engine::Sprite* sprite = image->activeSprite();
        const Engine::Texture* texture = sprite ? sprite->texture() : nullptr;
        const Engine::RectTransform* rt = image->rectTransform();
        // The sprite's width and height are divisors below, so empty sprites are skipped here.
        if (!texture || !rt || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) continue;
        glm::vec2 shown = rt->rect().size() * canvasScale;
        if (image->preserveAspect) {
            const float aspect = sprite->rect.width / sprite->rect.height;
            // The tighter side decides: a 200 x 100 sprite (aspect 2) in a 300 x 100 box shows at
            // 200 x 100, in a 100 x 100 box at 100 x 50.
            shown = shown.x / std::max(shown.y, 1e-6f) > aspect ? glm::vec2(shown.y * aspect, shown.y) : glm::vec2(shown.x, shown.x / aspect);
        }
        // Raster pixels per texture pixel, as the canvas reads it from a frame that draws it so.
        const float scale = std::max(shown.x / sprite->rect.width, shown.y / sprite->rect.height);
        // One factor serves both axes, the larger: 100 x 50 shown at 300 x 100 asks for 3, not 2.
        render.RasterAhead(*texture, glm::vec2(scale));
    }
}

Engine::Animator& TallyScreen::RequireAnimator() const {
    if (Engine::Animator* found = animator.Get()) return *found;
    throw Engine::MissingReferenceError("The tally screen '" + GetName() + "' has no animator (set 'animator').");
}
