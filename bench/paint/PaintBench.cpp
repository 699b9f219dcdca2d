// The scratch-and-paint layer work a frame can hold: one stroke segment (what a frame of dragging adds),
// a whole-layer fill, a checkpoint, and refreshing the shown picture after a stroke. Layers of 512 and
// 1024 texels a side. Target: a frame's stroke and refresh together well under 1 ms at 1024.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/Texture.h"
#include "Trellis/ScratchAndPaint/BrushShaders.h"
#include "Trellis/ScratchAndPaint/FloatTexture.h"
#include "Trellis/ScratchAndPaint/LayerTexture.h"
#include "Trellis/ScratchAndPaint/ShaderMaterial.h"

namespace Paint = Marlow::Trellis::ScratchAndPaint;

namespace {

std::shared_ptr<const Paint::FloatTexture> Picture(int size) {
    auto picture = std::make_shared<Paint::FloatTexture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) picture->At(x, y) = glm::vec4(x / float(size), y / float(size), 0.5f, (x + y) % 3 ? 1.0f : 0.0f);
    return picture;
}

// Paint and stencil come at the layer's size (BrushTool resamples pictures once); the brush shape is small.
Paint::ShaderMaterial StrokeMaterial(bool textured, int layerSize) {
    Paint::ShaderMaterial m(Paint::BrushShaders::Paint());
    m.SetFloat("_Radius", 0.05f);
    m.SetFloat("_Opacity", 0.6f);
    m.SetFloat("_MaxOpacity", 1.0f);
    m.SetVector("_PaintColor", glm::vec4(1.0f));
    if (textured) {
        m.SetTexture("_Paint", Picture(layerSize));
        m.SetTexture("_Brush", Picture(64));
        m.SetTexture("_Stencil", Picture(layerSize));
    }
    return m;
}

// One frame's segment: 0.02 of the layer long, tip radius 0.05, only the texels of its bounds drawn.
void BM_StrokeSegment(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Paint::LayerTexture layer("Layer", size);
    Paint::ShaderMaterial m = StrokeMaterial(state.range(1) != 0, size);
    float x = 0.1f;
    for (auto _ : state) {
        const glm::vec2 from(x, 0.5f), to(x + 0.02f, 0.52f);
        m.SetVector("_From", glm::vec4(from, 0, 0));
        m.SetVector("_To", glm::vec4(to, 0, 0));
        const Paint::TexelRect r = layer.Texels().TexelsCovering(glm::min(from, to) - 0.05f, glm::max(from, to) + 0.05f);
        m.Draw(layer.Edit(r), r);
        x = x > 0.8f ? 0.1f : x + 0.02f;
    }
    benchmark::DoNotOptimize(layer.Texels().At(size / 2, size / 2));
}
BENCHMARK(BM_StrokeSegment)->ArgsProduct({{512, 1024}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_PaintFull(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Paint::LayerTexture layer("Layer", size);
    Paint::ShaderMaterial m(Paint::BrushShaders::Paint());
    m.SetFloat("_StepOpacity", 1.0f);
    m.SetFloat("_MaxOpacity", 1.0f);
    m.SetTexture("_Paint", Picture(size));
    for (auto _ : state) {
        layer.Edit(layer.Texels().Bounds()).Fill(glm::vec4(0.0f), layer.Texels().Bounds());
        m.Draw(layer.Edit(layer.Texels().Bounds()), layer.Texels().Bounds());
    }
}
BENCHMARK(BM_PaintFull)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// MakeCheckpoint: the paint layer copied, the stencil layer cleared.
void BM_Checkpoint(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Paint::LayerTexture paint("Paint", size), checkpoint("Checkpoint", size), stencil("Stencil", size);
    Paint::ShaderMaterial clear(Paint::BrushShaders::Clear());
    clear.SetColor("_Color", glm::vec4(0.0f));
    for (auto _ : state) {
        checkpoint.CopyFrom(paint);
        clear.Draw(stencil.Edit(stencil.Texels().Bounds()), stencil.Texels().Bounds());
    }
}
BENCHMARK(BM_Checkpoint)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// What the layer's view does in a frame after a stroke: the changed texels to 8 bits, the picture handed
// to the texture for upload.
void BM_ViewRefreshAfterStroke(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Paint::LayerTexture layer("Layer", size);
    Engine::Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    Engine::Texture texture("View", image);
    const Paint::TexelRect stroke = layer.Texels().TexelsCovering({0.4f, 0.4f}, {0.52f, 0.52f});
    for (auto _ : state) {
        layer.Texels().WriteTo(image, stroke);
        texture.SetPixels(image);
    }
}
BENCHMARK(BM_ViewRefreshAfterStroke)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
