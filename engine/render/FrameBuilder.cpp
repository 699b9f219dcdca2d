/*
 * Turns the world's cameras and the UI list into one RenderFrame: shared vertex and index arrays
 * plus commands in drawing order. Build handles cameras in rising depth, each sorting its
 * renderers and projecting them on the CPU to pixels, then puts the UI on top. Neighbouring
 * geometry with equal texture, variant, blend and clip shares a command, which works because a
 * command's indices form one contiguous run. Input has its origin at the bottom left; y and v are
 * flipped on the way into the frame. Scratch vectors are members reused between calls, so a
 * builder can run only one build at a time.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NineSlice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// Clamping first makes colours beyond 0..1 saturate instead of wrapping in the byte. The added
// half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

DrawVertex Vertex(glm::vec2 p, const Color& c, glm::vec2 uv) {
    return DrawVertex{p, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a), uv};
}

// The weights sum to 1, so white stays white and a grey keeps its value.
float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Two unclipped states match whatever their rectangles hold; clipped ones need exactly equal
// rectangles.
bool SameClip(const DrawCommand& c, const Rect& clip, bool clipped) {
    if (c.clipped != clipped) return false;
    return !clipped || (c.clip.x == clip.x && c.clip.y == clip.y && c.clip.width == clip.width && c.clip.height == clip.height);
}

// Keeps the part of a convex polygon where a*s + b*t + c >= 0 (unit-square coordinates).
void ClipHalfPlane(std::vector<glm::vec2>& poly, std::vector<glm::vec2>& scratch, float a, float b, float c) {
    // Walks the edges p to q, keeping p when it is inside and adding the crossing point when the
    // ends lie on different sides. With dp = 3 and dq = -1 the crossing is 3 / 4 of the way along.
    // The divisor cannot be zero there because the signs differ. A polygon wholly outside comes
    // out empty, and an empty one stays empty.
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float dp = a * p.x + b * p.y + c, dq = a * q.x + b * q.y + c;
        if (dp >= 0) scratch.push_back(p);
        if ((dp >= 0) != (dq >= 0)) scratch.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    // The result goes back in poly, and the old points' storage becomes the scratch for the next
    // cut.
    poly.swap(scratch);
}

}  // namespace

// One camera's projection, worked out once per frame.
struct FrameBuilder::View {
    glm::mat4 worldToCamera;
    // The camera's axes in world space, which DrawParticles uses to turn its quads towards the
    // camera.
    glm::vec3 right, up;
    Rect pixels;  // bottom-left origin
    bool orthographic;
    float halfHeight;  // ortho: size; perspective: tan(fov / 2)
    float aspect;
    float nearPlane, farPlane;
    int targetHeight;
    Rect clip;  // the viewport in target pixels

    // Camera space to target pixels. The visible half height is constant in orthographic and grows
    // with z in perspective; dividing by it puts the view's edges at 0 and 1. With a 90 degree
    // field of view the tangent is 1, so y = 2 at z = 4 lands at 0.5 + 0.5 * 2 / 4 = 0.75 of the
    // viewport's height.
    glm::vec2 Project(const glm::vec3& cam) const {
        float hx, hy;
        if (orthographic) {
            hy = halfHeight;
        } else {
            // Keeps the division finite at or behind the camera: DrawParticles projects a corner
            // before acting on its depth test.
            hy = halfHeight * std::max(cam.z, 1e-6f);
        }
        hx = hy * aspect;
        float vx = 0.5f + 0.5f * cam.x / hx, vy = 0.5f + 0.5f * cam.y / hy;
        return {pixels.x + vx * pixels.width, static_cast<float>(targetHeight) - (pixels.y + vy * pixels.height)};
    }
    // Tested for each vertex. Nothing is cut at the near or far plane: a quad or mesh span with
    // one vertex outside is dropped whole.
    bool InDepth(float z) const { return z >= nearPlane && z <= farPlane; }
};

// The top edge, y + height, becomes the new y: on a target 600 high, y = 100 with height 50
// becomes 450. Reads the member height, so Build must have set it.
Rect FrameBuilder::ToTarget(const Rect& r) const {
    return Rect{r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
}

// Returns the last command when its state matches, so new triangles extend it, or else opens one
// whose index run starts at the present end of the index array. The caller appends its indices and
// raises indexCount by the same number before any other command begins. Use the reference only
// until the next command is added.
DrawCommand& FrameBuilder::BeginGeometry(RenderFrame& frame, const Texture* texture, TextureVariant variant,
                                         DrawBlend blend, const Rect& clip, bool clipped) {
    if (!frame.commands.empty()) {
        // Only the last command is tried: joining an earlier one would draw this geometry beneath
        // whatever came in between.
        DrawCommand& last = frame.commands.back();
        if (last.kind == DrawCommand::Geometry && last.texture == texture && last.variant == variant &&
            last.blend == blend && SameClip(last, clip, clipped))
            return last;
    }
    DrawCommand& c = frame.commands.emplace_back();
    c.kind = DrawCommand::Geometry;
    c.texture = texture;
    c.variant = variant;
    c.blend = blend;
    c.clip = clip;
    c.clipped = clipped;
    c.firstIndex = static_cast<int>(frame.indices.size());
    return c;
}

void FrameBuilder::Build(const RenderWorld& world, const UIDrawList& ui, int w, int h, RenderFrame& frame) {
    frame.Clear();
    // The members are set together with the frame because ToTarget and the UI drawing read them.
    frame.width = width = w;
    frame.height = height = h;

    // The world is const, so a copy is sorted; the member vector keeps its storage from frame to
    // frame.
    cameras.assign(world.cameras.begin(), world.cameras.end());
    InsertionSort(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) DrawCamera(*camera, world, frame);

    // UI items keep their list order, which decides what covers what, and being added after the
    // cameras they lie over the world.
    for (const auto& item : ui.Items()) {
        if (item.kind == UIDrawList::Item::Quad)
            DrawUIQuad(ui.QuadAt(item.index), frame);
        else
            DrawUIText(ui.TextAt(item.index), frame);
    }
    frame.uiItems = static_cast<int>(ui.size());
    // Counted once everything is in, because merging decides the number of commands; clears are
    // left out.
    for (const auto& c : frame.commands)
        if (c.kind != DrawCommand::Clear) ++frame.drawCalls;
}

void FrameBuilder::DrawCamera(const Camera& camera, const RenderWorld& world, RenderFrame& frame) {
    View view;
    view.worldToCamera = camera.worldToCameraMatrix();
    const Transform* ct = camera.GetTransform();
    view.right = ct->right();
    view.up = ct->up();
    // The same rect Camera::pixelRect gives, for this target size.
    float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
    // Clamping the edges, not the width, keeps just the part on the screen: x = -0.25 with width 1
    // gives 0 to 0.75.
    float x1 = std::clamp(camera.rect.x + camera.rect.width, 0.0f, 1.0f);
    float y1 = std::clamp(camera.rect.y + camera.rect.height, 0.0f, 1.0f);
    view.pixels = Rect{x0 * width, y0 * height, std::max(0.0f, x1 - x0) * width, std::max(0.0f, y1 - y0) * height};
    // Returns before the clear, so a camera with less than a pixel adds nothing to the frame, and
    // the aspect division below never sees a zero height.
    if (view.pixels.width < 1 || view.pixels.height < 1) return;
    view.orthographic = camera.orthographic;
    // The floor keeps Project from dividing by zero when the orthographic size is zero or
    // negative.
    view.halfHeight = camera.orthographic ? std::max(camera.orthographicSize, 1e-6f)
                                          : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    view.aspect = view.pixels.width / view.pixels.height;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.targetHeight = height;
    view.clip = ToTarget(view.pixels);

    // The clear is limited to this viewport, so cameras drawn earlier beside it keep their
    // picture. The other flags add no command.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        DrawCommand& clear = frame.commands.emplace_back();
        clear.kind = DrawCommand::Clear;
        clear.clip = view.clip;
        clear.clipped = true;
        clear.color = camera.backgroundColor;
    }

    items.clear();
    int sequence = 0;
    for (Renderer* r : world.renderers) {
        // Raised before the tests, so it is the renderer's place in the world's list whatever gets
        // skipped. std::sort is not stable, and this number settles ties the same way each frame.
        ++sequence;
        if (!camera.IsLayerVisible(r->GetEntity()->layer())) continue;
        const Material* m = r->sharedMaterial();
        if (m && !m->DrawsMainPass()) continue;
        // One walk up the hierarchy a renderer: the matrix serves the sort and the drawing.
        const glm::mat4 toCamera = view.worldToCamera * r->GetTransform()->localToWorldMatrix();
        // Without a material a renderer sorts into the transparent queue. The distance is the
        // camera-space z of its origin, read from the matrix's translation column, not that of its
        // nearest point.
        items.push_back({m ? m->renderQueue : RenderQueue::Transparent, r->sortingOrder, toCamera[3].z, sequence, r, toCamera});
    }
    // Queue first, then sorting order, then farthest first so that nearer things paint over: with
    // equal queue and order, distance 9 is drawn before distance 4.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    for (const Item& item : items) {
        // The casts are unchecked, so kind must name the object's real class. Particles do not
        // take the item's matrix because their quads are built in world space.
        switch (item.renderer->kind) {
            case Renderer::Kind::Sprite: DrawSprite(view, item, static_cast<SpriteRenderer&>(*item.renderer), frame); break;
            case Renderer::Kind::Mesh: DrawMesh(view, item, static_cast<MeshRenderer&>(*item.renderer), frame); break;
            case Renderer::Kind::SkinnedMesh:
                DrawSkinnedMesh(view, item, static_cast<SkinnedMeshRenderer&>(*item.renderer), frame);
                break;
            case Renderer::Kind::Particles: DrawParticles(view, static_cast<ParticleSystem&>(*item.renderer), frame); break;
        }
    }
}

// Projects the four corners, rejects the sprite by depth and viewport, then writes one quad or a
// nine-slice grid. The corners run bottom left, top left, top right, bottom right, so 0 to 3 is
// the width and 0 to 1 the height.
void FrameBuilder::DrawSprite(const View& view, const Item& item, SpriteRenderer& r, RenderFrame& frame) {
    const Sprite* sprite = r.sprite.Get();
    if (!sprite) return;
    const Material* m = r.sharedMaterial();
    // A material's texture replaces the sprite's and is shown whole, since the sprite's uv
    // rectangle refers to its own texture. It also rules out slicing further down.
    const bool overridden = m && m->mainTexture;
    const Texture* texture = overridden ? m->mainTexture.Get() : sprite->texture();
    if (!texture) return;
    const Rect uv = overridden ? Rect{0, 0, 1, 1} : sprite->uvRect();

    glm::vec3 local[4];
    r.LocalCorners(local);
    const glm::vec3 local0 = local[0], local1 = local[1], local3 = local[3];
    const glm::mat4& toCamera = item.localToCamera;
    glm::vec2 screen[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        glm::vec3 cam = glm::vec3(toCamera * glm::vec4(local[i], 1.0f));
        // A quad crossing the near plane would fold over; such quads are not drawn.
        if (!view.InDepth(cam.z)) return;
        screen[i] = view.Project(cam);
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    const Rect& clip = view.clip;
    // Compares bounding boxes, so a rotated sprite may pass without showing; the command's clip
    // rectangle takes care of that.
    if (maxX < clip.x || minX > clip.x + clip.width || maxY < clip.y || minY > clip.y + clip.height) return;

    Color tint = r.color * (m ? m->color : Colors::White);
    float u0 = uv.x, u1 = uv.x + uv.width;
    // The uv rectangle counts up from the bottom while the frame's v counts down from the top: y =
    // 0 with height 0.25 gives a bottom of 1 and a top of 0.75.
    float vBottom = 1.0f - uv.y, vTop = 1.0f - (uv.y + uv.height);
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(vBottom, vTop);

    DrawCommand& c = BeginGeometry(frame, texture, TextureVariant::Normal, DrawBlend::Alpha, view.clip, true);
    // The pixel size the whole texture would have at this scale: a sprite using a quarter of its
    // width over 100 pixels asks for 400. A shared command keeps the largest request on each axis.
    glm::vec2 drawn{glm::length(screen[3] - screen[0]) / std::max(uv.width, 1e-6f),
                    glm::length(screen[1] - screen[0]) / std::max(uv.height, 1e-6f)};
    if (r.drawMode == SpriteRenderer::DrawMode::Sliced && !overridden && sprite->border != glm::vec4(0.0f)) {
        // The 4 x 4 grid of the nine cells, projected once; flips mirror the texture places.
        const glm::vec2 size = r.size();
        // The border in two measures: local units to place the vertices, and fractions of the
        // sprite's rectangle to place the texture. A 16 pixel border at 100 pixels per unit on a
        // sprite 64 wide is 0.16 units and 0.25 of the width.
        glm::vec4 border = sprite->border / std::max(sprite->pixelsPerUnit, 1e-6f);
        glm::vec4 borderUv = sprite->border / glm::max(glm::vec4(sprite->rect.width, sprite->rect.height, sprite->rect.width,
                                                                 sprite->rect.height), glm::vec4(1e-6f));
        // A flip shows the opposite border on each side, so the sizes trade places here, while the
        // mirroring below picks the matching part of the texture.
        if (r.flipX) std::swap(border.x, border.z), std::swap(borderUv.x, borderUv.z);
        if (r.flipY) std::swap(border.y, border.w), std::swap(borderUv.y, borderUv.w);
        const NineSlice n = NineSlice::Make(size, border, uv, glm::clamp(borderUv, 0.0f, 1.0f));
        const int base = static_cast<int>(frame.vertices.size());
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // s and t are fractions along the bottom and left edges from corner 0, so the grid
                // follows the quad's position, size and pivot.
                const glm::vec3 local = local0 + (local3 - local0) * n.s[i] + (local1 - local0) * n.t[j];
                float u = n.u[i], v = n.v[j];
                // Mirrors within the sprite's own rectangle: in one from 0.2 to 0.6, u = 0.3
                // becomes 0.5.
                if (r.flipX) u = uv.x + uv.x + uv.width - u;
                if (r.flipY) v = uv.y + uv.y + uv.height - v;
                frame.vertices.push_back(Vertex(view.Project(glm::vec3(toCamera * glm::vec4(local, 1.0f))), tint, {u, 1.0f - v}));
            }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (n.Empty(i, j)) continue;
                const int a = base + j * 4 + i;
                // The grid has four vertices a row, so a + 1 is the right neighbour and a + 4 the
                // one above. Column 1 of row 2 has a = base + 9 and uses 9, 13, 14 and 9, 14, 10
                // after base.
                for (int k : {a, a + 4, a + 5, a, a + 5, a + 1}) frame.indices.push_back(k);
                c.indexCount += 6;
            }
        // The stretched middle is drawn larger than the picture: rasterise for the whole frame's size.
        drawn = glm::max(drawn, glm::vec2(glm::length(screen[3] - screen[0]), glm::length(screen[1] - screen[0])) /
                                    glm::max(size * sprite->pixelsPerUnit, glm::vec2(1e-6f)) *
                                    glm::vec2(sprite->rect.width, sprite->rect.height) / glm::max(glm::vec2(uv.width, uv.height), glm::vec2(1e-6f)));
        c.drawnTextureSize = glm::max(c.drawnTextureSize, drawn);
        ++frame.spritesDrawn;
        return;
    }
    // Taken before the pushes, because indices count from the start of the frame's shared vertex
    // array, not from the command.
    const int base = static_cast<int>(frame.vertices.size());
    frame.vertices.push_back(Vertex(screen[0], tint, {u0, vBottom}));
    frame.vertices.push_back(Vertex(screen[1], tint, {u0, vTop}));
    frame.vertices.push_back(Vertex(screen[2], tint, {u1, vTop}));
    frame.vertices.push_back(Vertex(screen[3], tint, {u1, vBottom}));
    for (int k : {0, 1, 2, 0, 2, 3}) frame.indices.push_back(base + k);
    c.indexCount += 6;
    c.drawnTextureSize = glm::max(c.drawnTextureSize, drawn);
    ++frame.spritesDrawn;
}

// Passes the whole mesh as a single span. The span only points into the mesh's arrays, which is
// enough because AppendTriangles copies what it needs before it returns.
void FrameBuilder::DrawMesh(const View& view, const Item& item, MeshRenderer& r, RenderFrame& frame) {
    const Mesh* mesh = r.mesh();
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
    const MeshSpan span{.positions = mesh->vertices.data(),
                        .uv = mesh->uv.data(),
                        .uvCount = static_cast<int>(mesh->uv.size()),
                        .indices = mesh->triangles.data(),
                        .firstVertex = 0,
                        .vertexCount = static_cast<int>(mesh->vertices.size()),
                        .firstIndex = 0,
                        .indexCount = static_cast<int>(mesh->triangles.size())};
    if (AppendTriangles(view, item.localToCamera, span, r.sharedMaterial(), frame)) ++frame.spritesDrawn;
}

// Draws each submesh as a span with its own material. Positions come from the skinned result, uvs
// and triangles from the shared mesh, so all must use the same vertex numbering. The renderer
// counts once in spritesDrawn however many submeshes it has.
void FrameBuilder::DrawSkinnedMesh(const View& view, const Item& item, SkinnedMeshRenderer& r, RenderFrame& frame) {
    const SkinnedMesh* skin = r.sharedMesh().get();
    if (!skin) return;
    const std::vector<glm::vec3>& positions = r.SkinnedVertices();
    if (positions.empty()) return;
    const auto& materials = r.sharedMaterials();
    bool drawn = false;
    for (int s = 0; s < skin->subMeshCount(); ++s) {
        // An empty material list draws each submesh white and untextured, but a list that is too
        // short ends the drawing: with 3 submeshes and 2 materials the third is not drawn.
        if (!materials.empty() && static_cast<std::size_t>(s) >= materials.size()) break;
        const Material* m = materials.empty() ? nullptr : materials[static_cast<std::size_t>(s)].get();
        if (m && !m->DrawsMainPass()) continue;
        const SubMesh sub = skin->GetSubMesh(s);
        const MeshSpan span{.positions = positions.data(),
                            .uv = skin->mesh.uv.data(),
                            .uvCount = static_cast<int>(skin->mesh.uv.size()),
                            .indices = skin->mesh.triangles.data(),
                            .firstVertex = sub.firstVertex,
                            .vertexCount = sub.vertexCount,
                            .firstIndex = sub.firstIndex,
                            .indexCount = sub.indexCount};
        // The call stands on the left of the || so that it runs for each submesh; the other way
        // round, the first success would skip the rest.
        drawn = AppendTriangles(view, item.localToCamera, span, m, frame) || drawn;
    }
    if (drawn) ++frame.spritesDrawn;
}

// Takes a span whole or not at all. Vertices are written first, and one outside the depth range
// removes those already written and returns false. BeginGeometry comes after that loop, so a
// rejected span leaves no empty command behind.
bool FrameBuilder::AppendTriangles(const View& view, const glm::mat4& toCamera, const MeshSpan& span, const Material* m,
                                   RenderFrame& frame) {
    if (span.vertexCount <= 0 || span.indexCount < 3) return false;
    const Texture* texture = m ? m->mainTexture.Get() : nullptr;
    const Color tint = m ? m->color : Colors::White;
    const int base = static_cast<int>(frame.vertices.size());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = span.firstVertex; i < span.firstVertex + span.vertexCount; ++i) {
        glm::vec3 cam = glm::vec3(toCamera * glm::vec4(span.positions[i], 1.0f));
        if (!view.InDepth(cam.z)) {
            frame.vertices.resize(static_cast<std::size_t>(base));
            return false;
        }
        glm::vec2 p = view.Project(cam);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // A mesh may have fewer uvs than vertices; the rest take (0, 0).
        glm::vec2 uv = i < span.uvCount ? span.uv[i] : glm::vec2(0.0f);
        frame.vertices.push_back(Vertex(p, tint, {uv.x, 1.0f - uv.y}));
    }
    DrawCommand& c = BeginGeometry(frame, texture, TextureVariant::Normal, DrawBlend::Alpha, view.clip, true);
    const int first = span.firstVertex, end = span.firstVertex + span.vertexCount;
    // The t + 2 test leaves out an incomplete triangle at the end of the run.
    for (int t = span.firstIndex; t + 2 < span.firstIndex + span.indexCount; t += 3) {
        int a = span.indices[t], b = span.indices[t + 1], d = span.indices[t + 2];
        // Only the span's vertices were copied, so an index outside it would reach another
        // object's vertices or none; such a triangle is dropped.
        if (std::min({a, b, d}) < first || std::max({a, b, d}) >= end) continue;
        // Moves mesh numbering to frame numbering: with first = 100 and base = 40, index 103
        // becomes 43.
        frame.indices.push_back(base + a - first);
        frame.indices.push_back(base + b - first);
        frame.indices.push_back(base + d - first);
        c.indexCount += 3;
    }
    // The size on screen of the span's bounding box serves as the texture size, with no regard to
    // how often the uvs repeat.
    c.drawnTextureSize = glm::max(c.drawnTextureSize, hi - lo);
    return true;
}

// Builds each particle's quad in world space along the camera's right and up, so it faces the
// camera however the system is turned. With local simulation the transform moves only the centres;
// its scale does not change the particle's size.
void FrameBuilder::DrawParticles(const View& view, ParticleSystem& r, RenderFrame& frame) {
    const auto& particles = r.Particles();
    if (particles.empty()) return;
    const Sprite* sprite = r.sprite.Get();
    const Material* m = r.sharedMaterial();
    const Texture* texture = sprite ? sprite->texture() : (m ? m->mainTexture.Get() : nullptr);
    const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const Color materialTint = m ? m->color : Colors::White;
    const bool local = r.simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4 toWorld = r.GetTransform()->localToWorldMatrix();
    DrawCommand& c = BeginGeometry(frame, texture, TextureVariant::Normal, DrawBlend::Alpha, view.clip, true);
    const float u0 = uv.x, u1 = uv.x + uv.width, vb = 1.0f - uv.y, vt = 1.0f - (uv.y + uv.height);
    for (const Particle& p : particles) {
        glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        glm::vec3 half_r = view.right * (p.size * 0.5f), half_u = view.up * (p.size * 0.5f);
        glm::vec3 corners[4] = {centre - half_r - half_u, centre - half_r + half_u, centre + half_r + half_u,
                                centre + half_r - half_u};
        glm::vec2 screen[4];
        bool visible = true;
        // Stops after the first corner out of depth, leaving later entries of screen unset, so
        // visible must be checked before they are used.
        for (int i = 0; i < 4 && visible; ++i) {
            glm::vec3 cam = glm::vec3(view.worldToCamera * glm::vec4(corners[i], 1.0f));
            visible = view.InDepth(cam.z);
            screen[i] = view.Project(cam);
        }
        if (!visible) continue;
        Color tint = p.color * materialTint;
        const int base = static_cast<int>(frame.vertices.size());
        frame.vertices.push_back(Vertex(screen[0], tint, {u0, vb}));
        frame.vertices.push_back(Vertex(screen[1], tint, {u0, vt}));
        frame.vertices.push_back(Vertex(screen[2], tint, {u1, vt}));
        frame.vertices.push_back(Vertex(screen[3], tint, {u1, vb}));
        for (int k : {0, 1, 2, 0, 2, 3}) frame.indices.push_back(base + k);
        c.indexCount += 6;
        c.drawnTextureSize = glm::max(c.drawnTextureSize, glm::vec2(glm::length(screen[3] - screen[0]) / std::max(uv.width, 1e-6f),
                                                                    glm::length(screen[1] - screen[0]) / std::max(uv.height, 1e-6f)));
    }
    // If no particle passed and no earlier draw shares the command, it is taken back so that it
    // does not count as a draw call.
    if (c.indexCount == 0 && &c == &frame.commands.back()) frame.commands.pop_back();
    ++frame.spritesDrawn;
}

// Leaves the filled part in polygon as points of the unit square, s to the right and t up, ordered
// to be drawn as a fan from the first point. Straight fills give a quad; radial ones begin with
// the pivot.
void FrameBuilder::FillPolygon(const UIQuad& q) {
    polygon.clear();
    const float f = std::clamp(q.fillAmount, 0.0f, 1.0f);
    const int origin = std::clamp(q.fillOrigin, 0, 3);
    switch (q.fill) {
        case UIFill::None: polygon = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; return;
        case UIFill::Horizontal: {
            // Origin 1 fills from the far edge: a quarter covers 0.75 to 1 instead of 0 to 0.25.
            float a = origin == 1 ? 1.0f - f : 0.0f, b = origin == 1 ? 1.0f : f;
            polygon = {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
            return;
        }
        case UIFill::Vertical: {
            float a = origin == 1 ? 1.0f - f : 0.0f, b = origin == 1 ? 1.0f : f;
            polygon = {{0, a}, {0, b}, {1, b}, {1, a}};
            return;
        }
        default: break;
    }
    // Radial: a fan about a pivot sweeping f of the method's angle. Each fill turns through a range of
    // directions (degrees, x right, y up); clockwise starts at the range's top end, the other way at its
    // bottom end. The full turn starts at its origin's edge either way.
    glm::vec2 pivot;
    float low, range;
    switch (q.fill) {
        case UIFill::Radial90: {
            // Corner pivots in the order bottom left, top left, top right, bottom right. Each low
            // begins the 90 degrees that point into the square: from the top left these are -90 to
            // 0.
            const glm::vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float lows[4] = {0.0f, -90.0f, -180.0f, 90.0f};
            pivot = pivots[origin];
            low = lows[origin];
            range = 90.0f;
            break;
        }
        case UIFill::Radial180: {
            // Here the pivots are the middles of the bottom, left, top and right edges, and each
            // low begins the half turn facing inwards: from the right edge, 90 to 270.
            const glm::vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float lows[4] = {0.0f, -90.0f, -180.0f, 90.0f};
            pivot = pivots[origin];
            low = lows[origin];
            range = 180.0f;
            break;
        }
        default: {
            const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            pivot = {0.5f, 0.5f};
            // A clockwise sweep starts at low + range, so a full turn is taken off beforehand:
            // origin 0 gives -450 + 360 = -90, straight down, the same start as the other way
            // round.
            low = q.fillClockwise ? starts[origin] - 360.0f : starts[origin];
            range = 360.0f;
            break;
        }
    }
    // A half-full Radial90 at origin 0, clockwise, starts at 90 degrees and turns by -45, so it
    // ends on the square's diagonal.
    const float sweep = glm::radians(f * range) * (q.fillClockwise ? -1.0f : 1.0f);
    const float start = glm::radians(q.fillClockwise ? low + range : low);
    // Where the ray from the pivot at this angle leaves the unit square.
    auto boundary = [&](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        float t = 1e30f;
        // The nearest side ahead wins. The thresholds matter for a pivot on an edge: the computed
        // cosine of 90 degrees is tiny but may be not quite zero, and a slightly negative one
        // would give t = 0 and pull the point back onto the pivot.
        if (d.x > 1e-6f) t = std::min(t, (1.0f - pivot.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -pivot.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.0f - pivot.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -pivot.y / d.y);
        return glm::clamp(pivot + d * (t < 1e29f ? t : 0.0f), glm::vec2(0.0f), glm::vec2(1.0f));
    };
    polygon.push_back(pivot);
    polygon.push_back(boundary(start));
    // The square's corners the sweep passes, in the order it passes them (the pivot's own corner never).
    float passed[4];
    int count = 0;
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - pivot;
        if (glm::length(d) < 1e-6f) continue;
        float along = std::atan2(d.y, d.x) - start;  // how far the sweep has turned when it meets the corner
        if (sweep < 0.0f) along = -along;
        // atan2 jumps by a full turn, so the difference is brought into 0 to one turn, measured in
        // the direction of the sweep.
        along = std::fmod(along, 6.2831853f);
        if (along < 0.0f) along += 6.2831853f;
        // Corners at either end of the sweep are left out, because the two boundary points around
        // this list already cover them.
        if (along > 1e-5f && along < std::abs(sweep) - 1e-5f) passed[count++] = along;
    }
    std::sort(passed, passed + count);
    for (int i = 0; i < count; ++i) polygon.push_back(boundary(start + (sweep < 0.0f ? -passed[i] : passed[i])));
    polygon.push_back(boundary(start + sweep));
}

// Soft masks: each triangle of the fan is cut into cells of the mask's rectangle and each vertex takes
// the coverage of its place as alpha. The clear middle is one cell and the fade along an edge is linear,
// so one cell across each fading band would be exact but for the corners, where the fade is the product
// of two: there the bands are cut in halves so the interpolation follows the curve. Triangles wholly in
// the clear middle are drawn as they are, those wholly outside not at all.
template <typename ToUv>
void FrameBuilder::DrawSoftClipped(const UIQuad& q, const std::vector<glm::vec2>& fan, const Color& tint, const ToUv& toUv,
                                   RenderFrame& frame, DrawCommand& c) {
    const Rect& m = q.clipRect;
    // Each fade is held to half the mask, where fades from opposite sides meet; larger ones would
    // make the cut lines cross.
    const glm::vec2 softness = glm::min(glm::max(q.clipSoftness, glm::vec2(0.0f)), m.size() * 0.5f);
    // Six lines an axis, giving five strips: a mask from 0 to 100 with softness 20 is cut at 0,
    // 10, 20, 80, 90 and 100.
    constexpr int Steps = 2, Lines = 2 * Steps + 2;
    float xs[Lines], ys[Lines];
    for (int k = 0; k <= Steps; ++k) {
        const float f = static_cast<float>(k) / Steps;
        xs[k] = m.x + softness.x * f;
        xs[Lines - 1 - k] = m.x + m.width - softness.x * f;
        ys[k] = m.y + softness.y * f;
        ys[Lines - 1 - k] = m.y + m.height - softness.y * f;
    }
    // Rises from 0 at the mask's edge to 1 at the end of the fade: with softness 20 a point 5
    // pixels in gets 0.25. An axis without softness is skipped, as it would divide by zero.
    auto coverage = [&](glm::vec2 p) {
        float a = 1.0f;
        if (softness.x > 0.0f) a *= std::clamp(std::min(p.x - m.x, m.x + m.width - p.x) / softness.x, 0.0f, 1.0f);
        if (softness.y > 0.0f) a *= std::clamp(std::min(p.y - m.y, m.y + m.height - p.y) / softness.y, 0.0f, 1.0f);
        return a;
    };
    const glm::vec2 origin = q.corners[0], across = q.corners[3] - q.corners[0], upward = q.corners[1] - q.corners[0];
    // Unit coordinates back from screen points, to find each cut vertex's texture place.
    const float det = across.x * upward.y - across.y * upward.x;
    // An element squashed to a line covers no area and its mapping cannot be inverted.
    if (std::abs(det) < 1e-9f) return;
    auto toUnit = [&](glm::vec2 p) {
        const glm::vec2 d = p - origin;
        // Solves d = s * across + t * upward by Cramer's rule, so it holds for rotated and skewed
        // elements too.
        return glm::vec2((d.x * upward.y - d.y * upward.x) / det, (across.x * d.y - across.y * d.x) / det);
    };
    // Convex shapes to cut: the whole polygon when it is convex (every fill but the radial ones), else
    // each triangle of its fan.
    const bool convex = q.fill == UIFill::None || q.fill == UIFill::Horizontal || q.fill == UIFill::Vertical;
    std::vector<glm::vec2>& shape = softShape;
    std::vector<glm::vec2>& piece = softPolygon;
    // ClipHalfPlane needs convex input, and a radial fill sweeping more than half a turn is not. A
    // fan of n points has n - 2 triangles.
    const std::size_t shapes = convex ? 1 : (fan.size() >= 3 ? fan.size() - 2 : 0);
    for (std::size_t k = 0; k < shapes; ++k) {
        shape.clear();
        auto add = [&](glm::vec2 st) { shape.push_back(origin + across * st.x + upward * st.y); };
        if (convex) {
            for (glm::vec2 st : fan) add(st);
        } else {
            add(fan[0]);
            add(fan[k + 1]);
            add(fan[k + 2]);
        }
        if (shape.size() < 3) continue;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (glm::vec2 p : shape) lo = glm::min(lo, p), hi = glm::max(hi, p);
        if (hi.x <= xs[0] || lo.x >= xs[Lines - 1] || hi.y <= ys[0] || lo.y >= ys[Lines - 1]) continue;
        // Works with the origin at the bottom left, like the mask, and flips y only when the
        // vertex is written.
        auto emit = [&](const std::vector<glm::vec2>& poly, bool fade) {
            const int base = static_cast<int>(frame.vertices.size());
            for (glm::vec2 p : poly) {
                Color v = tint;
                if (fade) v.a *= coverage(p);
                frame.vertices.push_back(Vertex({p.x, static_cast<float>(height) - p.y}, v, toUv(toUnit(p))));
            }
            for (std::size_t n = 1; n + 1 < poly.size(); ++n) {
                frame.indices.push_back(base);
                frame.indices.push_back(base + static_cast<int>(n));
                frame.indices.push_back(base + static_cast<int>(n) + 1);
                c.indexCount += 3;
            }
        };
        if (lo.x >= xs[Steps] && hi.x <= xs[Steps + 1] && lo.y >= ys[Steps] && hi.y <= ys[Steps + 1]) {
            emit(shape, false);
            continue;
        }
        for (int j = 0; j + 1 < Lines; ++j)
            for (int i = 0; i + 1 < Lines; ++i) {
                // Strips without width come from an axis that has no softness, or from fades that
                // meet in the middle.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                if (hi.x <= xs[i] || lo.x >= xs[i + 1] || hi.y <= ys[j] || lo.y >= ys[j + 1]) continue;
                // Cut from a copy, because the next cells need the whole shape again.
                piece = shape;
                // The cutter works on pixels here: a = 1 with c = -xs[i] keeps x >= xs[i], and the
                // other three cuts close the cell.
                ClipHalfPlane(piece, polygonScratch, 1.0f, 0.0f, -xs[i]);
                ClipHalfPlane(piece, polygonScratch, -1.0f, 0.0f, xs[i + 1]);
                ClipHalfPlane(piece, polygonScratch, 0.0f, 1.0f, -ys[j]);
                ClipHalfPlane(piece, polygonScratch, 0.0f, -1.0f, ys[j + 1]);
                if (piece.size() >= 3) emit(piece, true);
            }
    }
}

// Draws the filled part of a UI element in one or two layers, then an optional shine. Fully
// transparent quads and empty fills return early, so they add no command and no shine.
void FrameBuilder::DrawUIQuad(const UIQuad& q, RenderFrame& frame) {
    Color tint = q.color;
    tint.a *= q.alpha;
    if (tint.a <= 0.0f) return;
    const float gray = std::clamp(q.effects.grayscale, 0.0f, 1.0f);
    // Without a texture the colour is all there is to turn grey, so it is done in the tint;
    // textured quads use the Grayscale variant instead.
    if (gray > 0.0f && !q.texture) tint = glm::mix(tint, Color(glm::vec3(Luminance(tint)), tint.a), gray);

    // The element as a parallelogram: P(s, t) = BL + s (BR - BL) + t (TL - BL), bottom-left origin.
    const glm::vec2 origin = q.corners[0], across = q.corners[3] - q.corners[0], upward = q.corners[1] - q.corners[0];
    auto toTarget = [&](glm::vec2 st) {
        glm::vec2 p = origin + across * st.x + upward * st.y;
        return glm::vec2(p.x, static_cast<float>(height) - p.y);
    };
    auto toUv = [&](glm::vec2 st) { return glm::vec2(q.uv.x + st.x * q.uv.width, 1.0f - (q.uv.y + st.y * q.uv.height)); };
    const Rect clip = q.clipped ? ToTarget(q.clipRect) : Rect{};
    const glm::vec2 drawn{glm::length(across) / std::max(q.uv.width, 1e-6f), glm::length(upward) / std::max(q.uv.height, 1e-6f)};

    FillPolygon(q);
    const float f = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f && q.fill != UIFill::None) return;

    const bool soft = q.clipped && (q.clipSoftness.x > 0.0f || q.clipSoftness.y > 0.0f);
    // Partly grey: the grey picture over the coloured one at that strength.
    const bool textured = q.texture != nullptr;
    // At gray = 0.3 an opaque quad is drawn in colour, then again in grey with alpha 0.3, which
    // blends to 0.7 colour and 0.3 grey. At full strength a single grey layer is enough.
    const int layers = textured && gray > 0.0f && gray < 1.0f ? 2 : 1;
    int base = 0;
    for (int layer = 0; layer < layers; ++layer) {
        const bool greyLayer = textured && gray > 0.0f && (layer == 1 || gray >= 1.0f);
        Color layerTint = tint;
        if (layer == 1) layerTint.a *= gray;
        DrawCommand& c = BeginGeometry(frame, q.texture, greyLayer ? TextureVariant::Grayscale : TextureVariant::Normal,
                                       DrawBlend::Alpha, clip, q.clipped);
        c.drawnTextureSize = glm::max(c.drawnTextureSize, drawn);
        if (soft) {
            // Adds its triangles to the same command, which still carries the hard clip rectangle.
            DrawSoftClipped(q, polygon, layerTint, toUv, frame, c);
            continue;
        }
        base = static_cast<int>(frame.vertices.size());
        for (glm::vec2 st : polygon) frame.vertices.push_back(Vertex(toTarget(st), layerTint, toUv(st)));
        // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. This also suits radial fills past
        // half a turn, since each of their points can be seen straight from the pivot.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            frame.indices.push_back(base);
            frame.indices.push_back(base + static_cast<int>(i));
            frame.indices.push_back(base + static_cast<int>(i) + 1);
            c.indexCount += 3;
        }
    }

    if (!q.effects.shiny) return;
    // The shine: a soft band leaning by shinyRotation, brightest at its centre line, added on top.
    const UIEffects& fx = q.effects;
    // The tangent grows without limit towards 90 degrees; at 80 it is still about 5.7.
    const float k = std::tan(glm::radians(std::clamp(fx.shinyRotation, -80.0f, 80.0f)));
    // The least width keeps the weight's division below from a zero divisor.
    const float halfWidth = std::max(fx.shinyWidth, 1e-3f) * 0.5f;
    // Location 0..1 sweeps the band from fully left of the element to fully right of it.
    const float centre = -halfWidth - std::abs(k) * 0.5f + std::clamp(fx.shinyLocation, 0.0f, 1.0f) * (1.0f + 2.0f * halfWidth + std::abs(k));
    // With no lean and a width of 0.2, the centre runs from -0.1 to 1.1, so the band just leaves
    // the element at either end.
    auto offset = [&](glm::vec2 st) { return st.x - k * (st.y - 0.5f) - centre; };  // signed distance across the band
    Color shine = fx.shinyColor;
    // Drawn as two halves because colours are interpolated between vertices: a single polygon
    // would have weight 0 along both edges and lose the bright line in the middle. Cutting at the
    // centre puts vertices there with weight 1.
    for (int side = 0; side < 2; ++side) {
        std::vector<glm::vec2>& poly = polygon;
        poly = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        std::vector<glm::vec2>& scratch = polygonScratch;
        if (side == 0) {
            ClipHalfPlane(poly, scratch, -1.0f, k, -k * 0.5f + centre);              // offset <= 0
            ClipHalfPlane(poly, scratch, 1.0f, -k, k * 0.5f - centre + halfWidth);  // offset >= -halfWidth
        } else {
            ClipHalfPlane(poly, scratch, 1.0f, -k, k * 0.5f - centre);               // offset >= 0
            ClipHalfPlane(poly, scratch, -1.0f, k, -k * 0.5f + centre + halfWidth);  // offset <= halfWidth
        }
        if (poly.size() < 3) continue;
        DrawCommand& sc = BeginGeometry(frame, q.texture, TextureVariant::White, DrawBlend::Additive, clip, q.clipped);
        base = static_cast<int>(frame.vertices.size());
        for (glm::vec2 st : poly) {
            float weight = 1.0f - std::min(1.0f, std::abs(offset(st)) / halfWidth);
            // The quad's own alpha is a factor, so the shine fades out together with the element.
            Color cv{shine.r, shine.g, shine.b, fx.shinyBrightness * weight * tint.a};
            frame.vertices.push_back(Vertex(toTarget(st), cv, toUv(st)));
        }
        for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
            frame.indices.push_back(base);
            frame.indices.push_back(base + static_cast<int>(i));
            frame.indices.push_back(base + static_cast<int>(i) + 1);
            sc.indexCount += 3;
        }
        sc.drawnTextureSize = glm::max(sc.drawnTextureSize, drawn);
    }
}

// Passes text on as a command with its rectangle and style; no glyphs are laid out here. Each text
// opens its own command, and since BeginGeometry joins only geometry, quads before and after it
// stay separate and the UI order holds.
void FrameBuilder::DrawUIText(const UIText& t, RenderFrame& frame) {
    if (t.text.empty()) return;
    Color color = t.color;
    color.a *= t.alpha;
    if (color.a <= 0.0f) return;
    // Mixes towards a grey of equal luminance and keeps the alpha, so greying does not change how
    // transparent the text is.
    if (t.grayscale > 0.0f)
        color = glm::mix(color, Color(glm::vec3(Luminance(color)), color.a), std::clamp(t.grayscale, 0.0f, 1.0f));
    DrawCommand& c = frame.commands.emplace_back();
    c.kind = DrawCommand::Text;
    c.text = t.text;
    c.rect = ToTarget(t.rect);
    c.fontSize = t.fontSize;
    c.bold = t.bold;
    c.wrap = t.wrap;
    c.align = t.align;
    c.verticalAlign = t.verticalAlign;
    c.color = color;
    c.clipped = t.clipped;
    if (t.clipped) c.clip = ToTarget(t.clipRect);
}

}  // namespace Engine
