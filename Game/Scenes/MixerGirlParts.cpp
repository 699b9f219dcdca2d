/*
 * Draws a girl out of flat skinned meshes and registers each piece as a template that can be built
 * under a parent transform. One bone table ties it together: BuildSkeleton turns it into
 * transforms, the weight functions refer to its indices, and PartMesh::Finish derives the bind
 * poses from it. Each mesh function fills a PartMesh material by material, and Definitions pairs
 * the results with a slot type, a sorting order and one colour per material.
 * RegisterMixerGirlParts runs that once, and BuildPart later makes a fresh skeleton, renderer and
 * set of materials around the shared mesh for each instance.
 */
#include "Game/Scenes/MixerGirlParts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "CharacterMixer/MixerPart.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using Engine::BoneWeight;
using Marlow::CharacterMixer::MixerPart;
using Marlow::CharacterMixer::MixerPartType;

constexpr float Pi = 3.14159265f;

// L and R are the sides of the screen.
// clang-format off
enum Bone : int {
    // These values index Skeleton, the vector from BuildSkeleton and the meshes' bind poses. A new
    // bone needs its row at the same position in Skeleton, after its parent's.
    Hips, Spine, Chest, Neck, Head, HairSway,
    UpperArmL, ForearmL, HandL, UpperArmR, ForearmR, HandR,
    ThighL, ShinL, FootL, ThighR, ShinR, FootR,
    BoneCount
};
// clang-format on

struct RigBone {
    const char* name;
    int parent;    // -1: hangs from the rig part
    glm::vec2 at;  // bind position in the part's space
};

// clang-format off
constexpr RigBone Skeleton[BoneCount] = {
    {"Hips", -1, {0.0f, -0.2f}},          {"Spine", Hips, {0.0f, 0.35f}},
    {"Chest", Spine, {0.0f, 0.95f}},      {"Neck", Chest, {0.0f, 1.45f}},
    {"Head", Neck, {0.0f, 1.8f}},         {"HairSway", Head, {0.0f, 2.5f}},
    {"UpperArmL", Chest, {-0.5f, 1.22f}}, {"ForearmL", UpperArmL, {-0.6f, 0.52f}}, {"HandL", ForearmL, {-0.66f, -0.08f}},
    {"UpperArmR", Chest, {0.5f, 1.22f}},  {"ForearmR", UpperArmR, {0.6f, 0.52f}},  {"HandR", ForearmR, {0.66f, -0.08f}},
    {"ThighL", Hips, {-0.21f, -0.26f}},   {"ShinL", ThighL, {-0.25f, -1.2f}},      {"FootL", ShinL, {-0.27f, -2.02f}},
    {"ThighR", Hips, {0.21f, -0.26f}},    {"ShinR", ThighR, {0.25f, -1.2f}},       {"FootR", ShinR, {0.27f, -2.02f}},
};
// clang-format on

struct Side {
    // Multiplies x coordinates written for the right side, so one formula serves both limbs: 0.5
    // becomes a shoulder at -0.5 or at +0.5.
    float x;  // -1 left, +1 right
    int upperArm, forearm, hand, thigh, shin, foot;
};
constexpr Side Sides[2] = {{-1.0f, UpperArmL, ForearmL, HandL, ThighL, ShinL, FootL},
                           {1.0f, UpperArmR, ForearmR, HandR, ThighR, ShinR, FootR}};

// Creates one entity per row of Skeleton and returns their transforms indexed by Bone.
std::vector<Engine::Transform*> BuildSkeleton(Engine::Transform* under) {
    std::vector<Engine::Transform*> bones(BoneCount, nullptr);
    for (int i = 0; i < BoneCount; ++i) {
        const RigBone& bone = Skeleton[i];
        // Looks the parent up among the bones already made, which works because parents come first
        // in the table. With a child listed earlier, this entry would still be null.
        Engine::Transform* parent = bone.parent < 0 ? under : bones[static_cast<std::size_t>(bone.parent)];
        const glm::vec2 from = bone.parent < 0 ? glm::vec2(0.0f) : Skeleton[bone.parent].at;
        Engine::Transform* t = Engine::Entity::Create(bone.name, parent)->GetTransform();
        // The table holds positions in the part's space while a transform wants an offset from its
        // parent. ForearmL at (-0.6, 0.52) under UpperArmL at (-0.5, 1.22) gets (-0.1, -0.7).
        t->localPosition = glm::vec3(bone.at - from, 0.0f);
        bones[static_cast<std::size_t>(i)] = t;
    }
    return bones;
}

// Shares a vertex between two bones, from a alone at 0 to b alone at 1. The clamp keeps either
// share from turning negative.
BoneWeight Blend(int a, int b, float t) { return BoneWeight::Blend(a, b, std::clamp(t, 0.0f, 1.0f)); }
// How far v has come between the two ends, held to 0..1, so Along(0.75, 0.5, 1.0) is 0.5. The ends
// must differ. To measure downwards, callers negate the height and both ends.
float Along(float v, float from, float to) { return std::clamp((v - from) / (to - from), 0.0f, 1.0f); }

// The trunk bends at the spine: hips below, chest above.
BoneWeight TorsoWeight(glm::vec2 p) {
    if (p.y >= 1.0f) return BoneWeight::One(Chest);
    // The ranges meet without a jump: at 1.0 this gives the chest alone, and at 0.5 both this line
    // and the next give the spine alone. Halfway, at 0.75, spine and chest share equally.
    if (p.y >= 0.5f) return Blend(Spine, Chest, Along(p.y, 0.5f, 1.0f));
    return Blend(Hips, Spine, Along(p.y, -0.05f, 0.5f));
}

// Flat geometry in the part's space, one range of vertices and triangles per material.
class PartMesh {
public:
    // One cross-section of a band: its middle, the distance to either edge, and the weight given
    // to both edge vertices.
    struct Stop {
        glm::vec2 at;
        float halfWidth;
        BoneWeight weight;
    };

    explicit PartMesh(std::string name) : mesh(std::make_shared<Engine::SkinnedMesh>()) {
        mesh->name = std::move(name);
    }

    // Starts the geometry of the next material.
    void NextMaterial() {
        // Ends the previous range first, since its counts are taken from the sizes the arrays have
        // now.
        Close();
        open = true;
        // Only the starting offsets are known here; Close fills in the two counts. Geometry added
        // before the first call would belong to no range.
        current = {static_cast<int>(mesh->mesh.triangles.size()), 0, static_cast<int>(mesh->mesh.vertices.size()), 0};
    }

    // Each vertex gets the same weight, so the ellipse moves as one piece and does not bend.
    void Ellipse(glm::vec2 centre, glm::vec2 radius, BoneWeight weight, int segments = 24) {
        std::vector<glm::vec2> outline;
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        Fan(centre, outline, [weight](glm::vec2) { return weight; });
    }

    // A shape seen whole from `centre`, filled as a fan of triangles to its outline (closed).
    void Fan(glm::vec2 centre, const std::vector<glm::vec2>& outline,
             const std::function<BoneWeight(glm::vec2)>& weightOf) {
        const int middle = Vertex(centre, weightOf(centre));
        const int first = static_cast<int>(mesh->mesh.vertices.size());
        // The outline has to go in as one unbroken run of vertices, because the triangles below
        // address its points as first + i.
        for (glm::vec2 p : outline) Vertex(p, weightOf(p));
        const int n = static_cast<int>(outline.size());
        // The remainder closes the ring: with four points, the last triangle joins point 3 back to
        // point 0.
        for (int i = 0; i < n; ++i) Triangle(middle, first + i, first + (i + 1) % n);
    }

    // A strip through the stops, each as wide as its half width on either side, with round ends.
    void Band(const std::vector<Stop>& stops, bool roundEnds = true) {
        const int n = static_cast<int>(stops.size());
        const int first = static_cast<int>(mesh->mesh.vertices.size());
        for (int i = 0; i < n; ++i) {
            // An inner stop takes its direction from the stop before to the stop after, so the
            // band's edge turns evenly at a corner. The end stops have one neighbour and use
            // themselves for the other.
            const glm::vec2 before = stops[static_cast<std::size_t>(std::max(i - 1, 0))].at;
            const glm::vec2 after = stops[static_cast<std::size_t>(std::min(i + 1, n - 1))].at;
            glm::vec2 dir = after - before;
            const float len = glm::length(dir);
            // A lone stop, or neighbours at the same point, gives no direction. Pointing straight
            // up stands in for it and avoids a division by zero.
            dir = len > 1e-6f ? dir / len : glm::vec2(0, 1);
            const glm::vec2 normal(-dir.y, dir.x);
            const Stop& s = stops[static_cast<std::size_t>(i)];
            Vertex(s.at + normal * s.halfWidth, s.weight);
            Vertex(s.at - normal * s.halfWidth, s.weight);
        }
        for (int i = 0; i + 1 < n; ++i) {
            // Each stop left two vertices, so a and a + 1 are the edges of this one and a + 2 and
            // a + 3 those of the next.
            const int a = first + 2 * i;
            Triangle(a, a + 2, a + 3);
            Triangle(a, a + 3, a + 1);
        }
        // The caps are full circles of the end stops' own width and weight, so they follow the
        // band's ends. They reach beyond the first and last stop by that half width, which is why
        // cuffs and hems turn them off.
        if (roundEnds && n > 0) {
            for (const Stop* end : {&stops.front(), &stops.back()})
                Ellipse(end->at, glm::vec2(end->halfWidth), end->weight, 12);
        }
    }

    // The mesh, its bind poses those of the skeleton as laid out above.
    std::shared_ptr<const Engine::SkinnedMesh> Finish() {
        Close();
        // Bones start out unrotated and unscaled, so the inverse of a bind transform is just a
        // move by the negated position. The poses are appended, so call this once per PartMesh.
        for (const RigBone& bone : Skeleton)
            mesh->bindPoses.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(-bone.at, 0.0f)));
        return mesh;
    }

private:
    // Positions and weights are pushed together to keep the two arrays the same length. The index
    // returned counts from the start of the whole mesh, not of the current material.
    int Vertex(glm::vec2 p, BoneWeight w) {
        mesh->mesh.vertices.emplace_back(p, 0.0f);
        mesh->boneWeights.push_back(w);
        return static_cast<int>(mesh->mesh.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        mesh->mesh.triangles.push_back(a);
        mesh->mesh.triangles.push_back(b);
        mesh->mesh.triangles.push_back(c);
    }
    // Turns the start offsets into a finished range by subtracting them from the present sizes. It
    // does nothing with no range open, as on the first NextMaterial.
    void Close() {
        if (!open) return;
        current.indexCount = static_cast<int>(mesh->mesh.triangles.size()) - current.firstIndex;
        current.vertexCount = static_cast<int>(mesh->mesh.vertices.size()) - current.firstVertex;
        mesh->subMeshes.push_back(current);
        open = false;
    }

    // Finish hands out this same object as const, so the builder should add nothing after that.
    std::shared_ptr<Engine::SkinnedMesh> mesh;
    Engine::SubMesh current;
    bool open = false;
};

// The stops of an arm (shoulder to wrist) widened by `extra`, down to `reach` of its length (1: the wrist).
std::vector<PartMesh::Stop> ArmStops(const Side& s, float extra, float reach = 1.0f) {
    const glm::vec2 shoulder(s.x * 0.5f, 1.25f), elbow(s.x * 0.6f, 0.52f), wrist(s.x * 0.66f, -0.02f);
    std::vector<PartMesh::Stop> stops;
    const int steps = 8;
    // Makes nine stops, 0 to 8, whatever the reach. TopMesh picks stops by number up to 8, so
    // fewer steps here would send it past the end.
    for (int i = 0; i <= steps; ++i) {
        const float t = reach * static_cast<float>(i) / static_cast<float>(steps);
        // The elbow sits at t = 0.5, and each half is stretched to 0..1 over its own bone. At t =
        // 0.24 the stop lies 0.48 of the way from shoulder to elbow.
        const glm::vec2 at = t < 0.5f ? glm::mix(shoulder, elbow, t * 2.0f) : glm::mix(elbow, wrist, t * 2.0f - 1.0f);
        const float width = glm::mix(0.105f, 0.07f, t) + extra;
        // Shared at the elbow, so the skin bends there instead of folding.
        const float bend = Along(t, 0.38f, 0.62f);
        stops.push_back({at, width, Blend(s.upperArm, s.forearm, bend)});
    }
    return stops;
}

// The leg's counterpart of ArmStops, hip to ankle with the knee at 0.5. It can also start part way
// down, which lets TrousersMesh take just the short stretch of a cuff.
std::vector<PartMesh::Stop> LegStops(const Side& s, float extra, float from = 0.0f, float reach = 1.0f) {
    const glm::vec2 hip(s.x * 0.2f, -0.18f), knee(s.x * 0.25f, -1.2f), ankle(s.x * 0.27f, -1.97f);
    std::vector<PartMesh::Stop> stops;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        // Position, width and weight all follow from the place on the whole leg, so a piece cut
        // out between from and reach lines up with a full leg of the same extra.
        const float t = from + (reach - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 at = t < 0.5f ? glm::mix(hip, knee, t * 2.0f) : glm::mix(knee, ankle, t * 2.0f - 1.0f);
        const float width = glm::mix(0.17f, 0.075f, t) + extra;
        stops.push_back({at, width, Blend(s.thigh, s.shin, Along(t, 0.4f, 0.6f))});
    }
    return stops;
}

// The trunk's left side from the neck down: shoulders, waist, hips and the bottom.
constexpr glm::vec2 TorsoSide[] = {{-0.15f, 1.44f}, {-0.42f, 1.36f}, {-0.5f, 1.24f},   {-0.46f, 0.95f}, {-0.36f, 0.55f},
                                   {-0.33f, 0.35f}, {-0.38f, 0.05f}, {-0.42f, -0.22f}, {-0.3f, -0.34f}};

// Half the trunk's width at a height, widened by `extra`.
float TorsoHalfWidth(float y, float extra) {
    // Relies on TorsoSide running from top to bottom. At y = 0.75 the pair (-0.46, 0.95) and
    // (-0.36, 0.55) gives a half width of 0.41 before extra is added.
    for (std::size_t i = 0; i + 1 < std::size(TorsoSide); ++i) {
        const glm::vec2 a = TorsoSide[i], b = TorsoSide[i + 1];
        if (y <= a.y && y >= b.y) return -glm::mix(a.x, b.x, (a.y - y) / (a.y - b.y)) + extra;
    }
    // Above the neck point or below the bottom one, the width of the nearest end is kept: 0.15 or
    // 0.3.
    return (y > TorsoSide[0].y ? -TorsoSide[0].x : -TorsoSide[std::size(TorsoSide) - 1].x) + extra;
}

// The trunk's outline widened by `extra` and cut at `hem`: down the left side, across, up the right
// side, and the neckline dipping between the two.
std::vector<glm::vec2> TorsoOutline(float extra, float hem) {
    // Kept apart from the outline so that it can be mirrored below.
    std::vector<glm::vec2> left;
    for (glm::vec2 p : TorsoSide)
        if (p.y > hem) left.push_back({p.x - extra, p.y + (p.y > 1.3f ? extra * 0.5f : 0.0f)});
    // The hem gets a point of its own, on the side's true slope. For a hem of 0.1 and extra of
    // 0.04 the half width is about 0.372 + 0.04 = 0.412. The strict comparison above leaves out a
    // table point lying exactly at the hem, which would otherwise appear twice, as with the body's
    // -0.34.
    left.push_back({-TorsoHalfWidth(hem, extra), hem});
    std::vector<glm::vec2> outline = left;
    outline.push_back({0.0f, hem - 0.04f});
    // Walks the left side backwards so that the right side runs upwards. The points then form one
    // ring in order, as Fan needs.
    for (auto it = left.rbegin(); it != left.rend(); ++it) outline.push_back({-it->x, it->y});
    outline.push_back({0.0f, 1.32f + extra * 0.3f});
    return outline;
}

// ---- Parts -------------------------------------------------------------------------------------------

std::shared_ptr<const Engine::SkinnedMesh> BodyMesh() {
    // The body is one material throughout, with the limbs overlapping the trunk so that no gap
    // opens at the joints when they turn.
    PartMesh m("Body");
    m.NextMaterial();
    for (const Side& s : Sides) {
        m.Band(LegStops(s, 0.0f));
        m.Ellipse({s.x * 0.29f, -2.06f}, {0.12f, 0.07f}, BoneWeight::One(s.foot), 16);
    }
    // The neck runs from inside the trunk to behind the face, whose lower edge is at 2.3 - 0.58 =
    // 1.72. Weights going from chest to head keep it joined at both ends.
    m.Band({{{0.0f, 1.3f}, 0.12f, BoneWeight::One(Chest)},
            {{0.0f, 1.6f}, 0.11f, BoneWeight::One(Neck)},
            {{0.0f, 1.95f}, 0.11f, BoneWeight::One(Head)}},
           false);
    m.Fan({0.0f, 0.55f}, TorsoOutline(0.0f, -0.34f), TorsoWeight);
    for (const Side& s : Sides) {
        m.Band(ArmStops(s, 0.0f));
        m.Ellipse({s.x * 0.67f, -0.15f}, {0.085f, 0.12f}, BoneWeight::One(s.hand), 16);
    }
    return m.Finish();
}

std::shared_ptr<const Engine::SkinnedMesh> HeadMesh() {
    PartMesh m("Head");
    const BoneWeight head = BoneWeight::One(Head);
    m.NextMaterial();  // skin
    // The ears come before the face, which overlaps their inner halves.
    for (const Side& s : Sides) m.Ellipse({s.x * 0.5f, 2.24f}, {0.08f, 0.13f}, head, 16);
    m.Ellipse({0.0f, 2.3f}, {0.5f, 0.58f}, head, 40);
    m.NextMaterial();  // eyes and brows
    for (const Side& s : Sides) {
        m.Ellipse({s.x * 0.19f, 2.24f}, {0.068f, 0.092f}, head, 20);
        m.Band({{{s.x * 0.09f, 2.4f}, 0.022f, head},
                {{s.x * 0.19f, 2.44f}, 0.024f, head},
                {{s.x * 0.29f, 2.41f}, 0.018f, head}});
    }
    m.NextMaterial();  // lips
    m.Band({{{-0.12f, 2.03f}, 0.026f, head}, {{0.0f, 1.99f}, 0.034f, head}, {{0.12f, 2.03f}, 0.026f, head}});
    m.NextMaterial();  // cheeks
    for (const Side& s : Sides) m.Ellipse({s.x * 0.31f, 2.09f}, {0.09f, 0.055f}, head, 16);
    m.NextMaterial();  // highlights
    // The shift of 0.025 is not multiplied by the side, so both highlights sit towards the same
    // side of the screen instead of mirroring each other.
    for (const Side& s : Sides) m.Ellipse({s.x * 0.19f + 0.025f, 2.28f}, {0.022f, 0.026f}, head, 10);
    return m.Finish();
}

// The crown every style shares: the top of the head with a scalloped fringe.
void HairCrown(PartMesh& m) {
    const BoneWeight head = BoneWeight::One(Head);
    std::vector<glm::vec2> outline;
    // Only the upper half of the ring is made; Fan closes it with a straight edge at 2.48, and the
    // four ellipses below overlap that edge as the fringe.
    for (int i = 0; i <= 24; ++i) {
        const float a = Pi * static_cast<float>(i) / 24.0f;
        outline.push_back(glm::vec2(0.0f, 2.48f) + glm::vec2(0.61f * std::cos(a), 0.6f * std::sin(a)));
    }
    m.Fan({0.0f, 2.7f}, outline, [head](glm::vec2) { return head; });
    for (float x : {-0.39f, -0.13f, 0.13f, 0.39f}) m.Ellipse({x, 2.5f}, {0.16f, 0.085f}, head, 16);
}

// A lock down one side from the temple: its stops as (height, half width), hanging from the head and
// handed to the swaying bone below `swayFrom`.
void Lock(PartMesh& m, float side, std::initializer_list<glm::vec3> stops, float swayFrom = -10.0f) {
    std::vector<PartMesh::Stop> band;
    // Each stop holds the distance out from the middle, the height and the half width. The sway
    // takes over across 0.6 below swayFrom: with 2.0, a stop at height 1.5 is about 0.83 on the
    // swaying bone. The default of -10 lies far below any lock, which leaves the hair wholly on
    // the head.
    for (glm::vec3 s : stops)
        band.push_back({{side * s.x, s.y}, s.z, Blend(Head, HairSway, Along(-s.y, -swayFrom, -swayFrom + 0.6f))});
    m.Band(band);
}

std::shared_ptr<const Engine::SkinnedMesh> HairBobMesh() {
    PartMesh m("HairBob");
    m.NextMaterial();
    HairCrown(m);
    for (float side : {-1.0f, 1.0f}) Lock(m, side, {{0.58f, 2.5f, 0.12f}, {0.62f, 2.1f, 0.14f}, {0.56f, 1.8f, 0.11f}});
    m.NextMaterial();  // a headband over the crown
    std::vector<PartMesh::Stop> band;
    // Leaves out two steps at each end of the half circle, so the band runs from 15 to 165
    // degrees, on a smaller radius than the crown's so that it lies within the hair.
    for (int i = 2; i <= 22; ++i) {
        const float a = Pi * static_cast<float>(i) / 24.0f;
        band.push_back(
            {glm::vec2(0.0f, 2.48f) + glm::vec2(0.5f * std::cos(a), 0.5f * std::sin(a)), 0.04f, BoneWeight::One(Head)});
    }
    m.Band(band);
    return m.Finish();
}

std::shared_ptr<const Engine::SkinnedMesh> HairLongMesh() {
    PartMesh m("HairLong");
    m.NextMaterial();
    HairCrown(m);
    for (float side : {-1.0f, 1.0f})
        Lock(m, side,
             {{0.58f, 2.5f, 0.13f},
              {0.64f, 2.0f, 0.15f},
              {0.67f, 1.5f, 0.16f},
              {0.64f, 1.0f, 0.14f},
              {0.58f, 0.72f, 0.08f}},
             2.0f);
    m.NextMaterial();  // a flower clip
    const BoneWeight head = BoneWeight::One(Head);
    // Five small circles set evenly around one point make the petals; they overlap enough to cover
    // the middle.
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 5.0f;
        m.Ellipse(glm::vec2(0.42f, 2.66f) + 0.06f * glm::vec2(std::cos(a), std::sin(a)), {0.05f, 0.05f}, head, 10);
    }
    return m.Finish();
}

std::shared_ptr<const Engine::SkinnedMesh> HairBunMesh() {
    PartMesh m("HairBun");
    m.NextMaterial();
    // Laid down before the crown, which overlaps its base. An even split between head and sway
    // lets the bun wobble by less than a loose lock.
    m.Ellipse({0.0f, 3.12f}, {0.3f, 0.25f}, Blend(Head, HairSway, 0.5f), 28);
    HairCrown(m);
    for (float side : {-1.0f, 1.0f}) Lock(m, side, {{0.58f, 2.5f, 0.11f}, {0.6f, 2.2f, 0.1f}});
    m.NextMaterial();  // a scrunchie at the bun's base
    m.Band({{{-0.2f, 2.95f}, 0.05f, BoneWeight::One(Head)},
            {{0.0f, 2.93f}, 0.055f, BoneWeight::One(Head)},
            {{0.2f, 2.95f}, 0.05f, BoneWeight::One(Head)}});
    return m.Finish();
}

std::shared_ptr<const Engine::SkinnedMesh> HairPonytailMesh() {
    PartMesh m("HairPonytail");
    m.NextMaterial();
    // The tail swings from its tie, behind the crown.
    m.Band({{{0.5f, 2.86f}, 0.1f, BoneWeight::One(Head)},
            {{0.82f, 2.78f}, 0.14f, Blend(Head, HairSway, 0.4f)},
            {{1.0f, 2.4f}, 0.16f, BoneWeight::One(HairSway)},
            {{0.98f, 1.95f}, 0.13f, BoneWeight::One(HairSway)},
            {{0.88f, 1.58f}, 0.06f, BoneWeight::One(HairSway)}});
    HairCrown(m);
    for (float side : {-1.0f, 1.0f}) Lock(m, side, {{0.58f, 2.5f, 0.11f}, {0.6f, 2.2f, 0.1f}});
    m.NextMaterial();  // the tie
    m.Ellipse({0.56f, 2.86f}, {0.08f, 0.09f}, BoneWeight::One(Head), 16);
    return m.Finish();
}

enum class Sleeves { Short, Long, Straps };

// Builds the sleeves and the trunk in the first material, then one kind of trim in the second.
// Stripes win if heart is set too, and a top with neither gets a neckline.
std::shared_ptr<const Engine::SkinnedMesh> TopMesh(const std::string& name, Sleeves sleeves, bool stripes, bool heart) {
    PartMesh m(name);
    m.NextMaterial();
    for (const Side& s : Sides) {
        // Sleeves reuse the arm's stops slightly widened, so they bend with the arm beneath. The
        // short one ends at 0.32, above the elbow's shared zone, which begins at 0.38.
        if (sleeves == Sleeves::Short) m.Band(ArmStops(s, 0.035f, 0.32f));
        if (sleeves == Sleeves::Long) m.Band(ArmStops(s, 0.03f, 0.96f));
    }
    if (sleeves == Sleeves::Straps) {
        // This top ends below the shoulders, a shape TorsoOutline cannot give because it runs up
        // to the neck, so the outline is written out here.
        m.Fan({0.0f, 0.6f},
              {{-0.36f, 1.05f},
               {0.0f, 0.98f},
               {0.36f, 1.05f},
               {0.35f, 0.55f},
               {0.33f, 0.35f},
               {0.4f, 0.08f},
               {0.0f, 0.04f},
               {-0.4f, 0.08f},
               {-0.33f, 0.35f},
               {-0.35f, 0.55f}},
              TorsoWeight);
        for (const Side& s : Sides)
            m.Band({{{s.x * 0.28f, 1.05f}, 0.035f, BoneWeight::One(Chest)},
                    {{s.x * 0.34f, 1.38f}, 0.035f, BoneWeight::One(Chest)}});
    } else {
        // Uses the body's weights on a slightly wider outline, so the cloth bends at the same
        // heights as the skin under it.
        m.Fan({0.0f, 0.7f}, TorsoOutline(0.04f, 0.1f), TorsoWeight);
    }
    m.NextMaterial();  // trim
    if (stripes) {
        for (float y : {1.12f, 0.88f, 0.64f, 0.4f, 0.18f}) {
            // The same extra as the shirt makes the stripes end on the cloth's edge. For the
            // stripe at 0.88 the half widths are 0.495 at its top and 0.47 at its bottom.
            const float top = TorsoHalfWidth(y + 0.05f, 0.04f), bottom = TorsoHalfWidth(y - 0.05f, 0.04f);
            m.Fan({0.0f, y}, {{-top, y + 0.05f}, {top, y + 0.05f}, {bottom, y - 0.05f}, {-bottom, y - 0.05f}},
                  TorsoWeight);
        }
        for (const Side& s : Sides) {
            // Must use the long sleeve's own extra and reach, or the rings would not match its
            // width and direction.
            const auto arm = ArmStops(s, 0.03f, 0.96f);
            for (std::size_t i : {2u, 5u, 7u}) {
                const PartMesh::Stop& a = arm[i];
                // Steps 0.05 along the sleeve towards the next stop. Stop 7 still has a neighbour,
                // while stop 8 would not.
                const glm::vec2 down = glm::normalize(arm[i + 1].at - a.at) * 0.05f;
                m.Band({{a.at, a.halfWidth, a.weight}, {a.at + down, a.halfWidth, a.weight}}, false);
            }
        }
    } else if (heart) {
        // One weight for the two lobes and the point keeps the heart's shape while the cloth
        // around it bends.
        const BoneWeight chest = BoneWeight::One(Chest);
        m.Ellipse({-0.07f, 0.78f}, {0.085f, 0.08f}, chest, 16);
        m.Ellipse({0.07f, 0.78f}, {0.085f, 0.08f}, chest, 16);
        m.Fan({0.0f, 0.72f}, {{-0.15f, 0.76f}, {0.15f, 0.76f}, {0.0f, 0.58f}}, [chest](glm::vec2) { return chest; });
    } else {
        m.Band({{{-0.17f, 1.43f}, 0.035f, BoneWeight::One(Chest)},
                {{0.0f, 1.31f}, 0.035f, BoneWeight::One(Chest)},
                {{0.17f, 1.43f}, 0.035f, BoneWeight::One(Chest)}});
        if (sleeves == Sleeves::Short)
            for (const Side& s : Sides) {
                // The same call as the short sleeve's, so its last two stops give a cuff that lies
                // on the sleeve's end.
                const auto arm = ArmStops(s, 0.035f, 0.32f);
                m.Band({{arm[7].at, arm[7].halfWidth, arm[7].weight}, {arm[8].at, arm[8].halfWidth, arm[8].weight}},
                       false);
            }
    }
    return m.Finish();
}

// Hips round to the hem, the hem's sides following the thighs.
BoneWeight SkirtWeight(glm::vec2 p) {
    // The thighs' pull grows from nothing at height 0.1 to 0.7 at -0.85, so the hips keep at least
    // 0.3 even at the hem.
    const float down = Along(-p.y, -0.1f, 0.85f) * 0.7f;
    const float right = Along(p.x, -0.3f, 0.3f);
    // The three shares add up to 1. In the middle of the hem they are 0.3 for the hips and 0.35
    // for each thigh, which keeps the cloth from splitting between the legs. The fourth entry has
    // no weight.
    return BoneWeight{{Hips, ThighL, ThighR, 0}, {1.0f - down, down * (1.0f - right), down * right, 0.0f}};
}

std::shared_ptr<const Engine::SkinnedMesh> SkirtMesh() {
    PartMesh m("SkirtFlared");
    m.NextMaterial();
    std::vector<glm::vec2> outline = {{-0.36f, 0.32f}, {0.36f, 0.32f}};
    for (int i = 0; i <= 12; ++i) {
        // Goes from right to left because the outline has just come across the waist from left to
        // right; the other direction would make it cross itself.
        const float x = 0.74f - 1.48f * static_cast<float>(i) / 12.0f;
        // The sine runs through 0, 1, 0, -1, so the hem waves between -0.825 and -0.895.
        outline.push_back({x, -0.86f + 0.035f * std::sin(static_cast<float>(i) * Pi / 2.0f)});
    }
    m.Fan({0.0f, -0.2f}, outline, SkirtWeight);
    m.NextMaterial();  // waistband
    m.Band({{{-0.37f, 0.28f}, 0.05f, BoneWeight::One(Hips)}, {{0.37f, 0.28f}, 0.05f, BoneWeight::One(Hips)}}, false);
    return m.Finish();
}

// Jeans and shorts differ only in reach, the place on the leg where they end. The panel at the
// hips takes the skirt's weights, so it gives way to either thigh.
std::shared_ptr<const Engine::SkinnedMesh> TrousersMesh(const std::string& name, float reach) {
    PartMesh m(name);
    m.NextMaterial();
    m.Fan({0.0f, -0.05f},
          {{-0.37f, 0.32f},
           {0.37f, 0.32f},
           {0.43f, -0.05f},
           {0.4f, -0.4f},
           {0.0f, -0.42f},
           {-0.4f, -0.4f},
           {-0.43f, -0.05f}},
          SkirtWeight);
    for (const Side& s : Sides) m.Band(LegStops(s, 0.035f, 0.0f, reach), false);
    m.NextMaterial();  // belt and cuffs
    m.Band({{{-0.38f, 0.27f}, 0.045f, BoneWeight::One(Hips)}, {{0.38f, 0.27f}, 0.045f, BoneWeight::One(Hips)}}, false);
    for (const Side& s : Sides) {
        // Covers the last 0.04 of the leg, 0.01 wider on each side than the cloth. Shorts with a
        // reach of 0.3 get a cuff from 0.26 to 0.3.
        const auto leg = LegStops(s, 0.045f, reach - 0.04f, reach);
        m.Band({leg.front(), leg.back()}, false);
    }
    return m.Finish();
}

enum class ShoeStyle { Sneaker, Boot, Flat };

// All styles share the ellipse over the foot. A boot adds a shaft, and boots and sneakers an ankle
// piece, both weighted from shin to foot so that they bend with the ankle.
std::shared_ptr<const Engine::SkinnedMesh> ShoeMesh(const std::string& name, ShoeStyle style) {
    PartMesh m(name);
    m.NextMaterial();
    for (const Side& s : Sides) {
        const BoneWeight foot = BoneWeight::One(s.foot);
        if (style == ShoeStyle::Boot)
            m.Band({{{s.x * 0.26f, -1.45f}, 0.125f, BoneWeight::One(s.shin)},
                    {{s.x * 0.27f, -1.98f}, 0.1f, Blend(s.shin, s.foot, 0.5f)}},
                   false);
        if (style != ShoeStyle::Flat)
            m.Band({{{s.x * 0.27f, -1.93f}, 0.09f, BoneWeight::One(s.shin)}, {{s.x * 0.28f, -2.04f}, 0.1f, foot}});
        m.Ellipse({s.x * 0.31f, -2.08f},
                  style == ShoeStyle::Flat ? glm::vec2(0.13f, 0.065f) : glm::vec2(0.155f, 0.085f), foot, 20);
    }
    m.NextMaterial();  // soles, or a bow
    for (const Side& s : Sides) {
        const BoneWeight foot = BoneWeight::One(s.foot);
        // The shift of 0.05 to either side of the same point gives the two loops of the bow.
        if (style == ShoeStyle::Flat) {
            m.Ellipse({s.x * 0.3f - 0.05f, -2.03f}, {0.045f, 0.035f}, foot, 10);
            m.Ellipse({s.x * 0.3f + 0.05f, -2.03f}, {0.045f, 0.035f}, foot, 10);
        } else {
            m.Band({{{s.x * 0.31f - 0.15f, -2.15f}, 0.028f, foot}, {{s.x * 0.31f + 0.15f, -2.15f}, 0.028f, foot}});
        }
        // The boot's cuff takes the sole's colour, as it is in the second material's range.
        if (style == ShoeStyle::Boot)
            m.Band({{{s.x * 0.26f - 0.13f, -1.47f}, 0.035f, BoneWeight::One(s.shin)},
                    {{s.x * 0.26f + 0.13f, -1.47f}, 0.035f, BoneWeight::One(s.shin)}},
                   false);
    }
    return m.Finish();
}

// ---- Templates ---------------------------------------------------------------------------------------

struct PartDefinition {
    const char* name;
    MixerPartType type;
    // Layers the pieces from the body at 0 through bottoms, tops, shoes and head to hair at 5, so
    // a top's hem overlaps the waistband.
    int sortingOrder;
    std::shared_ptr<const Engine::SkinnedMesh> mesh;
    // In the order of the mesh function's NextMaterial calls, so adding a material there means
    // adding a colour here.
    std::vector<Engine::Color> colours;  // one material each
};

// Takes 0xRRGGBB and scales each byte to 0..1: 0xff8c99 becomes about (1.0, 0.55, 0.6).
Engine::Color Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// Shared by the body and the head, so that neck and face match.
const Engine::Color Skin = Rgb(0xf9d2b8);

// Builds every mesh anew on each call, so it is meant to be called once, at registration.
std::vector<PartDefinition> Definitions() {
    const Engine::Color hair = Rgb(0x7a4426);
    return {
        {"Body", MixerPartType::Body, 0, BodyMesh(), {Skin}},
        {"Head",
         MixerPartType::Head,
         4,
         HeadMesh(),
         {Skin, Rgb(0x40292a), Rgb(0xd9546b), Rgb(0xff8c99, 0.55f), Rgb(0xffffff)}},
        {"HairLong", MixerPartType::Hair, 5, HairLongMesh(), {hair, Rgb(0xffd34d)}},
        {"HairBob", MixerPartType::Hair, 5, HairBobMesh(), {hair, Rgb(0xfa7382)}},
        {"HairBun", MixerPartType::Hair, 5, HairBunMesh(), {hair, Rgb(0x8c66d9)}},
        {"HairPonytail", MixerPartType::Hair, 5, HairPonytailMesh(), {hair, Rgb(0x4db3bf)}},
        {"TopTee",
         MixerPartType::ClothesTop,
         2,
         TopMesh("TopTee", Sleeves::Short, false, false),
         {Rgb(0x8fdcc0), Rgb(0xffffff)}},
        {"TopStriped",
         MixerPartType::ClothesTop,
         2,
         TopMesh("TopStriped", Sleeves::Long, true, false),
         {Rgb(0x34508c), Rgb(0xf4f4f4)}},
        {"TopHeart",
         MixerPartType::ClothesTop,
         2,
         TopMesh("TopHeart", Sleeves::Straps, false, true),
         {Rgb(0xc4a3ef), Rgb(0xf2557a)}},
        {"SkirtFlared", MixerPartType::ClothesBottom, 1, SkirtMesh(), {Rgb(0xf48fa8), Rgb(0xc9557d)}},
        {"Jeans", MixerPartType::ClothesBottom, 1, TrousersMesh("Jeans", 0.97f), {Rgb(0x4d73b3), Rgb(0x73492f)}},
        {"Shorts", MixerPartType::ClothesBottom, 1, TrousersMesh("Shorts", 0.3f), {Rgb(0xfbcf5a), Rgb(0xffffff)}},
        {"Sneakers", MixerPartType::Shoes, 3, ShoeMesh("Sneakers", ShoeStyle::Sneaker), {Rgb(0xffffff), Rgb(0xea6a78)}},
        {"Boots", MixerPartType::Shoes, 3, ShoeMesh("Boots", ShoeStyle::Boot), {Rgb(0x8a553a), Rgb(0x3a2a25)}},
        {"Flats", MixerPartType::Shoes, 3, ShoeMesh("Flats", ShoeStyle::Flat), {Rgb(0xd93a4d), Rgb(0xffd0d8)}},
    };
}

// Makes one instance: a root carrying the slot type, with the skeleton and the mesh entity side by
// side beneath it.
Engine::Entity* BuildPart(Engine::Transform* parent, const PartDefinition& part) {
    Engine::Entity* root = Engine::Entity::Create(part.name, parent);
    root->AddComponent<MixerPart>()->PartType = part.type;
    std::vector<Engine::Transform*> bones = BuildSkeleton(root->GetTransform());
    auto* skin = Engine::Entity::Create(std::string(part.name) + " Mesh", root->GetTransform())
                     ->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->sortingOrder = part.sortingOrder;
    skin->rootBone = bones[Hips];
    // The order has to be that of the bind poses, since vertices name their bones by index. Both
    // follow the Bone enum.
    for (Engine::Transform* bone : bones) skin->bones.emplace_back(bone);
    skin->SetSharedMesh(part.mesh);
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (std::size_t i = 0; i < part.colours.size(); ++i) {
        // New materials for each instance, so recolouring one girl's part leaves others built from
        // the same template alone.
        auto material = std::make_shared<Engine::Material>(std::string(part.name) + " " + std::to_string(i));
        material->color = part.colours[i];
        materials.push_back(std::move(material));
    }
    skin->SetSharedMaterials(std::move(materials));
    return root;
}

}  // namespace

const MixerGirlWardrobe& GirlWardrobe() {
    // These paths are spelled out separately from Definitions. Each must equal "Mixer/Girl/" plus
    // a part's name there, and renaming a part means changing both.
    static const MixerGirlWardrobe wardrobe{
        {"Mixer/Girl/HairLong", "Mixer/Girl/HairBob", "Mixer/Girl/HairBun", "Mixer/Girl/HairPonytail"},
        {"Mixer/Girl/TopTee", "Mixer/Girl/TopStriped", "Mixer/Girl/TopHeart"},
        {"Mixer/Girl/SkirtFlared", "Mixer/Girl/Jeans", "Mixer/Girl/Shorts"},
        {"Mixer/Girl/Sneakers", "Mixer/Girl/Boots", "Mixer/Girl/Flats"},
    };
    return wardrobe;
}

void RegisterMixerGirlParts() {
    // The rig's path stands for the whole set: it is registered first, and the parts follow in the
    // same call.
    if (Engine::Templates::IsRegistered(MixerGirlRigPath)) return;
    Engine::Templates::Register(MixerGirlRigPath, [](Engine::Transform* parent) {
        Engine::Entity* rig = Engine::Entity::Create("GirlRig", parent);
        rig->AddComponent<MixerPart>()->PartType = MixerPartType::Rig;
        // The rig has bones but no mesh. It comes from the same table as the parts, so its bones
        // have the same names and positions as theirs.
        BuildSkeleton(rig->GetTransform());
        return rig;
    });
    // Meshes are made once here and shared by every instance.
    for (PartDefinition& part : Definitions()) {
        const std::string path = std::string("Mixer/Girl/") + part.name;
        // The definition is captured by value because the list ends with this loop. The copy
        // shares ownership of the mesh and keeps it alive for later instances.
        Engine::Templates::Register(path, [part](Engine::Transform* parent) { return BuildPart(parent, part); });
    }
}
