#pragma once
// The brush shaders, run on the CPU over float textures. Their parameters:
//   "_Canvas"       the layer painted (read; the pass writes canvas plus stroke back)
//   "_Paint"        a paint texture, or none; "_PaintColor" tints it (white with a texture, the colour
//                   itself without one)
//   "_Brush"        the brush's shape, read by alpha across the brush's disc; none: a soft round tip
//   "_Radius"       of the tip, in texture coordinates
//   "_Opacity"      what one stroke adds (the step opacity); a full-texture material has "_StepOpacity"
//                   instead, and then covers every texel with no tip shape
//   "_MaxOpacity"   the most a texel's alpha reaches through this brush
//   "_From", "_To"  the stroke segment (x, y) in texture coordinates
//   "_Stencil"      a mask read by alpha, or none (no mask); "_InverseStencil" 0 paints where it is set,
//                   1 where it is not
// The clear shader fills with "_Color".
#include <memory>

#include "Trellis/ScratchAndPaint/ShaderMaterial.h"

namespace Marlow::Trellis::ScratchAndPaint::BrushShaders {

// Lays paint over the canvas: alpha grows by the stroke's opacity up to "_MaxOpacity", colour moves
// towards the paint by the same amount.
std::shared_ptr<const Shader> Paint();
// Takes alpha away by the stroke's opacity, leaving at least 1 - "_MaxOpacity"; colour stays.
std::shared_ptr<const Shader> Erase();
std::shared_ptr<const Shader> Clear();

}  // namespace Marlow::Trellis::ScratchAndPaint::BrushShaders
