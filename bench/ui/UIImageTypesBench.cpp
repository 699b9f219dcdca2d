// The frame cost of the richer UI images: 50 panels, each a sliced picture under a soft mask beside a
// tiled strip of 10 tiles and a radial fill, against the same 150 images drawn simple and unmasked.
// Measures the UI update and building the frame's geometry (headless: no drawing).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"

using namespace Engine;
using UIImage = Engine::UI::Image;

namespace {

// With five columns, this fills ten rows in the constructor's grid; the vertical step there is
// sized for that.
constexpr int Panels = 50;

// Members build in declaration order and are destroyed in reverse: app comes up before the texture
// and sprite and outlives them, and the sprite's initializer needs the texture to exist already.
struct Scene {
    Application app;
    Texture texture{"Panel", Engine::Image{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 200)}};
    std::unique_ptr<Sprite> sprite = Sprite::Create(Ref<Texture>(&texture), Rect{0, 0, 40, 40});

    Entity* Box(Transform* parent, glm::vec2 at, glm::vec2 size) {
        Entity* e = Entity::CreateUI("Box", parent);
        RectTransform* rt = e->GetRectTransform();
        // Anchors and pivot share one corner, so the position is a plain offset from that corner
        // of the parent and sizeDelta is the full size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return e;
    }
    UIImage* Picture(Entity* e, UIImage::Type type) {
        auto* image = e->AddComponent<UIImage>();
        image->sprite = Ref<Sprite>(sprite.get());
        image->type = type;
        return image;
    }

    explicit Scene(bool rich) {
        Log::SetEchoToStderr(false);
        Screen::SetSize(1080, 1920);
        // Called before the timed loop, so any first-use setup stays out of the measurement.
        RenderService::Of();
        sprite->border = {12, 12, 12, 12};
        Entity* canvas = Entity::CreateUI("Canvas");
        canvas->AddComponent<UI::Canvas>();
        for (int i = 0; i < Panels; ++i) {
            // Panel 7 is column 2, row 1, at (435, 200). In the last column the fill ends at 855 +
            // 205 + 20 = 1080, exactly the screen width.
            const glm::vec2 at{(i % 5) * 210.0f + 15.0f, (i / 5) * 190.0f + 10.0f};
            Entity* mask = Box(canvas->GetTransform(), at, {200, 120});
            if (rich) mask->AddComponent<UI::SoftMask>()->softness = {16, 16};
            // The picture overhangs its 200 x 120 parent by 10 on each side, so in the rich case
            // its borders meet the mask's edge.
            Picture(Box(mask->GetTransform(), {-10, -10}, {220, 140}), rich ? UIImage::Type::Sliced : UIImage::Type::Simple);
            Picture(Box(canvas->GetTransform(), at + glm::vec2(0, 125), {200, 20}), rich ? UIImage::Type::Tiled : UIImage::Type::Simple)
                ->pixelsPerUnitMultiplier = 2.0f;
            // This image is Filled in both runs; the baseline only swaps the radial method for a
            // horizontal one.
            UIImage* fill = Picture(Box(canvas->GetTransform(), at + glm::vec2(205, 125), {20, 20}), UIImage::Type::Filled);
            fill->fillMethod = rich ? UIImage::FillMethod::Radial360 : UIImage::FillMethod::Horizontal;
            fill->SetFillAmount(0.7f);
        }
    }
};

void BM_UIFrameOfImageTypes(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so this times repeated updates of a
        // static layout.
        UI::Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(RenderService::Of().BuildFrame().vertices.size());
    }
    // The count is from the last frame built, not a sum over iterations.
    state.counters["vertices"] = static_cast<double>(RenderService::Of().LastFrame().vertices.size());
}
BENCHMARK(BM_UIFrameOfImageTypes)->Arg(0)->Arg(1)->ArgName("masked_sliced_tiled")->Unit(benchmark::kMicrosecond);

}  // namespace
