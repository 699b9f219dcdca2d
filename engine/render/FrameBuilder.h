#pragma once
// FrameBuilder: turns the world (cameras and renderers of RenderWorld) and the UI draw list into a
// RenderFrame. Cameras draw in rising depth, each cleared to its colour inside its viewport; within a
// camera renderers draw by render queue, then sortingOrder, then farthest first, then enabling order.
// Consecutive triangles of one texture, blend and clip go into one command.
// Every buffer is kept between frames, so a warmed-up build allocates nothing.
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/UIDrawList.h"

namespace Engine {

class Camera;
class Renderer;
class SpriteRenderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class Material;
class ParticleSystem;
struct RenderWorld;

class FrameBuilder {
public:
    // Builds into `frame` for a target of width x height pixels (the Screen's size).
    void Build(const RenderWorld& world, const UIDrawList& ui, int width, int height, RenderFrame& frame);

private:
    struct Item {
        int queue;
        int order;
        float distance;
        int sequence;
        Renderer* renderer;
        glm::mat4 localToCamera;
    };
    struct View;

    void DrawCamera(const Camera& camera, const RenderWorld& world, RenderFrame& frame);
    void DrawSprite(const View& view, const Item& item, SpriteRenderer& r, RenderFrame& frame);
    void DrawMesh(const View& view, const Item& item, MeshRenderer& r, RenderFrame& frame);
    void DrawSkinnedMesh(const View& view, const Item& item, SkinnedMeshRenderer& r, RenderFrame& frame);
    // Vertices [firstVertex, + vertexCount) of a mesh and the triangles of indices [firstIndex, + indexCount).
    struct MeshSpan {
        const glm::vec3* positions;
        const glm::vec2* uv;  // the first uvCount vertices have texture coordinates; the rest (0, 0)
        int uvCount;
        const int* indices;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };
    // Appends a span tinted and textured by its material; false (and nothing added) when a vertex lies
    // outside the camera's depth range, as a mesh crossing the near plane would fold over.
    bool AppendTriangles(const View& view, const glm::mat4& toCamera, const MeshSpan& span, const Material* m,
                         RenderFrame& frame);
    void DrawParticles(const View& view, ParticleSystem& r, RenderFrame& frame);
    void DrawUIQuad(const UIQuad& q, RenderFrame& frame);
    // Builds the filled part of a quad in unit coordinates into `polygon` (a fan from its first point).
    void FillPolygon(const UIQuad& q);
    template <typename ToUv>
    void DrawSoftClipped(const UIQuad& q, const std::vector<glm::vec2>& fan, const Color& tint, const ToUv& toUv,
                         RenderFrame& frame, DrawCommand& c);
    void DrawUIText(const UIText& t, RenderFrame& frame);

    // Appends a triangle list command, merging with the previous one when it can.
    DrawCommand& BeginGeometry(RenderFrame& frame, const Texture* texture, TextureVariant variant, DrawBlend blend,
                               const Rect& clip, bool clipped);
    Rect ToTarget(const Rect& bottomLeft) const;

    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<glm::vec2> polygon;  // scratch for fills and shine
    std::vector<glm::vec2> polygonScratch;
    std::vector<glm::vec2> softPolygon, softShape;  // scratch for soft-masked shapes
    int height = 0;
    int width = 0;
};

}  // namespace Engine
