// CPU skinning: vertices follow the bones they are weighted to, and the frame builder draws them where
// the bones put them, one command per material.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A strip along x from 0 to 2 on two bones: the left pair of vertices on the root bone at x = 0, the
// right pair on the tip bone at x = 1, the middle pair shared half and half. Two sub-meshes: the left
// square and the right square.
class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Screen::SetSize(400, 400);
        Entity* body = Entity::Create("Body");
        root = Entity::Create("Root", body->GetTransform())->GetTransform();
        tip = Entity::Create("Tip", root)->GetTransform();
        tip->localPosition = {1, 0, 0};
        renderer = Entity::Create("Skin", body->GetTransform())->AddComponent<SkinnedMeshRenderer>();
        renderer->bones = {root, tip};
        renderer->rootBone = root;
        renderer->SetSharedMesh(Strip());
    }

    std::shared_ptr<SkinnedMesh> Strip() const {
        auto mesh = std::make_shared<SkinnedMesh>();
        mesh->name = "Strip";
        // 0 1 | 2 3 | 4 5: bottom and top at x = 0, 1, 2; the middle pair is drawn by both halves, so it
        // is there twice (vertices 2, 3 for the left half and 4, 5 for the right).
        mesh->mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
        mesh->mesh.triangles = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6};
        mesh->boneWeights = {BoneWeight::One(0),
                             BoneWeight::One(0),
                             BoneWeight::Blend(0, 1, 0.5f),
                             BoneWeight::Blend(0, 1, 0.5f),
                             BoneWeight::Blend(0, 1, 0.5f),
                             BoneWeight::Blend(0, 1, 0.5f),
                             BoneWeight::One(1),
                             BoneWeight::One(1)};
        mesh->subMeshes = {{0, 6, 0, 4}, {6, 6, 4, 4}};
        mesh->bindPoses = SkinnedMesh::BindPosesOf({root, tip}, *renderer->GetTransform());
        return mesh;
    }

    // An orthographic camera showing 4 x 4 units on the 400 x 400 screen: 100 pixels a unit, the world's
    // origin at pixel (200, 200), y down.
    void MakeCamera() {
        Entity* e = Entity::Create("Camera");
        e->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = e->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2.0f;
    }
    static std::vector<const DrawCommand*> Geometry(const RenderFrame& f) {
        std::vector<const DrawCommand*> out;
        for (const auto& c : f.commands)
            if (c.kind == DrawCommand::Geometry) out.push_back(&c);
        return out;
    }
    static glm::vec2 MaxCorner(const RenderFrame& f, const DrawCommand& c) {
        glm::vec2 hi(-1e9f);
        for (int i = 0; i < c.indexCount; ++i) hi = glm::max(hi, f.vertices[f.indices[c.firstIndex + i]].position);
        return hi;
    }

    Application app;
    Transform* root = nullptr;
    Transform* tip = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesAndSharedOnesGoHalfway) {
    // Bind pose: where the mesh has them.
    ExpectNear(renderer->SkinnedVertices()[7], {2, 1, 0});

    tip->localPosition = {1, 2, 0};
    const auto& moved = renderer->SkinnedVertices();
    ExpectNear(moved[0], {0, 0, 0});
    ExpectNear(moved[6], {2, 2, 0});
    ExpectNear(moved[7], {2, 3, 0});
    ExpectNear(moved[2], {1, 1, 0});

    // A quarter turn of the root about z carries the whole strip round the origin.
    tip->localPosition = {1, 0, 0};
    root->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const auto& turned = renderer->SkinnedVertices();
    ExpectNear(turned[1], {-1, 0, 0});
    ExpectNear(turned[7], {-1, 2, 0});
}

TEST_F(SkinnedMeshRendererTest, TheSkinStaysWithItsBonesWhenOnlyTheRendererMoves) {
    renderer->GetTransform()->localPosition = {5, 0, 0};
    // In the renderer's local space the vertices go the other way: in the world they have not moved.
    ExpectNear(renderer->GetTransform()->TransformPoint(renderer->SkinnedVertices()[7]), {2, 1, 0});
}

TEST_F(SkinnedMeshRendererTest, NothingIsBlendedAgainUntilABoneMoves) {
    renderer->SkinnedVertices();
    const int once = renderer->skinCount();
    renderer->SkinnedVertices();
    EXPECT_EQ(renderer->skinCount(), once);
    tip->localScale = {2, 2, 2};
    renderer->SkinnedVertices();
    EXPECT_EQ(renderer->skinCount(), once + 1);
}

TEST_F(SkinnedMeshRendererTest, TheFrameDrawsEachSubMeshWithItsMaterialWhereTheBonesAre) {
    MakeCamera();
    auto left = std::make_shared<Material>("Left");
    left->color = {1, 0, 0, 1};
    auto right = std::make_shared<Material>("Right");
    right->color = {0, 0, 1, 1};
    renderer->SetSharedMaterials({left, right});
    tip->localPosition = {1, 1, 0};

    const RenderFrame& frame = RenderService::Of().BuildFrame();
    auto geometry = Geometry(frame);
    ASSERT_EQ(geometry.size(), 1u) << "untextured sub-meshes share one command";
    ASSERT_EQ(geometry[0]->indexCount, 12);
    // The right square's top right corner went up one unit with the tip: world (2, 2) is pixel (400, 0).
    const glm::vec2 corner = frame.vertices[frame.indices[geometry[0]->firstIndex + 8]].position;
    EXPECT_NEAR(corner.x, 400.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);
    const DrawVertex& leftVertex = frame.vertices[frame.indices[geometry[0]->firstIndex]];
    const DrawVertex& rightVertex = frame.vertices[frame.indices[geometry[0]->firstIndex + 6]];
    EXPECT_EQ(leftVertex.r, 255);
    EXPECT_EQ(leftVertex.b, 0);
    EXPECT_EQ(rightVertex.r, 0);
    EXPECT_EQ(rightVertex.b, 255);
    EXPECT_EQ(frame.spritesDrawn, 1);

    // With one material the second sub-mesh has none and is not drawn.
    renderer->SetSharedMaterials({left});
    const RenderFrame& single = RenderService::Of().BuildFrame();
    geometry = Geometry(single);
    ASSERT_EQ(geometry.size(), 1u);
    EXPECT_EQ(geometry[0]->indexCount, 6);
    EXPECT_NEAR(MaxCorner(single, *geometry[0]).x, 300.0f, 0.01f);
}

TEST_F(SkinnedMeshRendererTest, BonesThatDoNotMatchTheBindPosesDrawNothingWithOneWarning) {
    MakeCamera();
    LogCapture log;
    renderer->bones = {root};
    RenderService::Of().BuildFrame();
    const RenderFrame& frame = RenderService::Of().BuildFrame();
    EXPECT_TRUE(Geometry(frame).empty());
    EXPECT_EQ(
        log.CountContaining(LogLevel::Warning, "Skinned mesh 'Strip' has 2 bind poses but its renderer has 1 bones"),
        1);

    // A destroyed bone leaves its vertices where the mesh has them.
    renderer->bones = {root, tip};
    root->GetTransform()->localPosition = {0, 1, 0};
    Object::DestroyImmediate(tip->GetEntity());
    const auto& vertices = renderer->SkinnedVertices();
    ExpectNear(vertices[0], {0, 1, 0});
    ExpectNear(vertices[7], {2, 1, 0});
}

TEST_F(SkinnedMeshRendererTest, AFaultyMeshIsRefusedNamingItAndTheFault) {
    struct Case {
        const char* fault;
        void (*spoil)(SkinnedMesh&);
        const char* message;
    };
    const Case cases[] = {
        {"a weight missing", [](SkinnedMesh& m) { m.boneWeights.pop_back(); }, "8 vertices but 7 bone weights"},
        {"an unknown bone", [](SkinnedMesh& m) { m.boneWeights[3] = BoneWeight::One(2); },
         "vertex 3 weighs bone 2 but there are 2 bind poses"},
        {"no weight",
         [](SkinnedMesh& m) {
             m.boneWeights[1].weight = {0, 0, 0, 0};
         },
         "vertex 1 weighs no bone"},
        {"a negative weight", [](SkinnedMesh& m) { m.boneWeights[1].weight[1] = -1.0f; },
         "vertex 1 has a weight that is negative"},
        {"a triangle across sub-meshes", [](SkinnedMesh& m) { m.mesh.triangles[6] = 0; }, "sub-mesh 1 uses vertex 0"},
        {"a sub-mesh beyond the vertices", [](SkinnedMesh& m) { m.subMeshes[1].vertexCount = 5; },
         "sub-mesh 1 reaches beyond"},
        {"a broken triangle list", [](SkinnedMesh& m) { m.mesh.triangles.pop_back(); }, "whole triangles"},
        {"a position that is not a number", [](SkinnedMesh& m) { m.mesh.vertices[2].y = NAN; },
         "vertex 2 is not a finite position"},
    };
    for (const Case& c : cases) {
        auto mesh = Strip();
        c.spoil(*mesh);
        try {
            renderer->SetSharedMesh(mesh);
            ADD_FAILURE() << c.fault << " was accepted";
        } catch (const ArgumentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Skinned mesh 'Strip': "), std::string::npos) << c.fault << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.fault << ": " << what;
        }
        EXPECT_EQ(renderer->sharedMesh()->boneWeights.size(), 8u) << c.fault << ": the renderer kept its mesh";
    }
}

}  // namespace
