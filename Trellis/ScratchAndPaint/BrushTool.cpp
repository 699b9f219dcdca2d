/*
 * Runs up to four brushes over three layers: the paint and erase brushes share the paint layer,
 * their stencil counterparts share the stencil layer, and a checkpoint layer holds a saved copy of
 * the paint. EnsureMade builds the layers and hands them to the brushes, so the strokes, fills and
 * checkpoint calls begin with it. Pictures for paint and stencil pass through a small cache that
 * fits them to the layer size. The 3D calls go straight to Brush3D and need no layers.
 */
#include "Trellis/ScratchAndPaint/BrushTool.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Trellis/ScratchAndPaint/BrushShaders.h"
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"

namespace Marlow::Trellis::ScratchAndPaint {

void BrushTool::Awake() { EnsureMade(); }

void BrushTool::EnsureMade() {
    // The first texture stands for the whole setup, so the brushes must be assigned before the
    // first call to receive a canvas here.
    if (textures[0]) return;
    const int size = RequireSettings().TextureSize();
    clearMaterial = std::make_unique<ShaderMaterial>(ClearShader ? ClearShader : BrushShaders::Clear(), "Clear");
    clearMaterial->SetColor("_Color", glm::vec4(0.0f));
    const char* names[] = {"Checkpoint", "Paint Layer", "Stencil Layer"};
    for (int i = 0; i < 3; ++i) textures[i] = std::make_unique<LayerTexture>(GetName() + " " + names[i], size);
    if (PaintBrush) PaintBrush->SetCanvas(textures[PaintLayer].get());
    if (EraseBrush) EraseBrush->SetCanvas(textures[PaintLayer].get());
    if (StencilPaintBrush) StencilPaintBrush->SetCanvas(textures[StencilLayer].get());
    if (StencilEraseBrush) StencilEraseBrush->SetCanvas(textures[StencilLayer].get());
}

LayerTexture* BrushTool::Layer(int index) {
    EnsureMade();
    return textures[index].get();
}

std::shared_ptr<const FloatTexture> BrushTool::Picture(const Engine::Texture* texture) {
    if (!texture) return nullptr;
    // A hit needs the same texture at the same version, so a picture changed since it was read is
    // read again.
    for (const CachedPicture& cached : pictures)
        if (cached.texture.Get() == texture && cached.version == texture->version()) return cached.texels;
    std::string problem;
    FloatTexture read = FloatTexture::FromTexture(*texture, problem);
    if (!problem.empty()) {
        Engine::Log::Error("BrushTool '" + GetName() + "': " + problem + "; the brushes go on without it.", texture);
        return nullptr;
    }
    const int size = Layer(PaintLayer)->size();
    // Resampling to the layer's size once here lets the brush shader read these pictures texel for
    // texel instead of filtering on each stroke.
    auto fitted = std::make_shared<FloatTexture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) fitted->At(x, y) = read.Sample(fitted->TexelCenter(x, y));
    constexpr std::size_t Kept = 4;
    // The oldest entry goes first, however recently it was used.
    if (pictures.size() >= Kept) pictures.erase(pictures.begin());
    pictures.push_back({Engine::Ref<const Engine::Texture>(texture), texture->version(), fitted});
    return fitted;
}

template <typename F>
void BrushTool::ForEachBrush(F&& f) {
    for (const Engine::Ref<Brush>* brush : {&PaintBrush, &EraseBrush, &StencilPaintBrush, &StencilEraseBrush})
        if (Brush* b = brush->Get()) f(*b);
}

void BrushTool::SetBrush(const Engine::Texture* texture) {
    // Read the picture once for all four brushes.
    std::shared_ptr<const FloatTexture> shape;
    if (texture) {
        std::string problem;
        shape = std::make_shared<const FloatTexture>(FloatTexture::FromTexture(*texture, problem));
        if (!problem.empty()) {
            Engine::Log::Error("BrushTool '" + GetName() + "': " + problem + "; the brushes keep a round tip.", texture);
            shape.reset();
        }
    }
    // A null shape, from no texture or a failed read, puts the round tip back.
    ForEachBrush([&](Brush& b) { b.SetBrush(shape); });
}

void BrushTool::SetPaintRadius(float radius) {
    ForEachBrush([&](Brush& b) { b.SetPaintRadius(radius); });
}
void BrushTool::SetPaintStepOpacity(float opacity) {
    ForEachBrush([&](Brush& b) { b.SetPaintStepOpacity(opacity); });
}
void BrushTool::SetPaintMaxOpacity(float opacity) {
    ForEachBrush([&](Brush& b) { b.SetPaintMaxOpacity(opacity); });
}

void BrushTool::SetPaint(const Engine::Color& color) {
    if (PaintBrush) PaintBrush->SetPaint(color);
}
void BrushTool::SetPaint(const Engine::Texture* texture) {
    if (PaintBrush) PaintBrush->SetPaint(Picture(texture), Engine::Color{1, 1, 1, 1});
}
void BrushTool::SetStencilPaint(const Engine::Color& color) {
    if (StencilPaintBrush) StencilPaintBrush->SetPaint(color);
}
void BrushTool::SetStencilPaint(const Engine::Texture* texture) {
    if (StencilPaintBrush) StencilPaintBrush->SetPaint(Picture(texture), Engine::Color{1, 1, 1, 1});
}

void BrushTool::SetStencil(const Engine::Texture* texture) {
    const std::shared_ptr<const FloatTexture> stencil = Picture(texture);
    // The two brushes get opposite masks, so a stroke splits between the layers: where the
    // stencil's alpha is 0.25, the paint layer gets a quarter of the stroke's strength and the
    // stencil layer three quarters. A null stencil removes both masks.
    if (PaintBrush) PaintBrush->SetStencil(stencil, 0.0f);
    if (StencilPaintBrush) StencilPaintBrush->SetStencil(stencil, 1.0f);
}

void BrushTool::Clear(LayerTexture& layer) {
    const TexelRect all = layer.Texels().Bounds();
    // clearMaterial exists only after EnsureMade, which callers must run first.
    clearMaterial->Draw(layer.Edit(all), all);
}

void BrushTool::MakeCheckpoint() {
    EnsureMade();
    textures[CheckpointLayer]->CopyFrom(*textures[PaintLayer]);
    // The stencil layer is emptied on both save and restore, so it holds just what was painted
    // since.
    Clear(*textures[StencilLayer]);
}

void BrushTool::RestoreCheckpoint() {
    EnsureMade();
    textures[PaintLayer]->CopyFrom(*textures[CheckpointLayer]);
    Clear(*textures[StencilLayer]);
}

void BrushTool::ResetBrush() {
    EnsureMade();
    // The checkpoint is emptied first, so that restoring it copies an empty layer over the paint.
    // Restoring first would bring back the saved paint.
    Clear(*textures[CheckpointLayer]);
    RestoreCheckpoint();
    if (Brush3D) Brush3D->ResetBrush();
}

void BrushTool::Paint(glm::vec2 from, glm::vec2 to) {
    EnsureMade();
    if (PaintBrush) PaintBrush->Paint(from, to);
    if (StencilPaintBrush) StencilPaintBrush->Paint(from, to);
}

void BrushTool::Erase(glm::vec2 from, glm::vec2 to) {
    EnsureMade();
    if (EraseBrush) EraseBrush->Paint(from, to);
    if (StencilEraseBrush) StencilEraseBrush->Paint(from, to);
}

void BrushTool::Paint3D(const glm::vec3& position) {
    if (Brush3D) Brush3D->Paint(position);
}

void BrushTool::PaintFull() {
    EnsureMade();
    // A fill uses the brush's paint and stencil but ignores its radius and opacities.
    if (PaintBrush) PaintBrush->PaintFull();
}
void BrushTool::PaintStencilFull() {
    EnsureMade();
    if (StencilPaintBrush) StencilPaintBrush->PaintFull();
}
void BrushTool::Paint3DFull() {
    if (Brush3D) Brush3D->PaintAll();
}
void BrushTool::EraseFull() {
    EnsureMade();
    if (EraseBrush) EraseBrush->PaintFull();
}
void BrushTool::EraseStencilFull() {
    EnsureMade();
    if (StencilEraseBrush) StencilEraseBrush->PaintFull();
}

}  // namespace Marlow::Trellis::ScratchAndPaint
