/*
 * Builds small worlds of cameras, sprites, meshes, particles and UI quads and checks the draw
 * commands the render service makes from them. A test sets up entities or a UI source, calls
 * Build, and reads the frame through Geometry, Bounds, PolygonArea or Covers, which follow a
 * command's index range into vertices shared by the whole frame. Frame positions are target pixels
 * with y running down from the top left, while world and UI coordinates run up, so expected
 * heights are flipped. Build returns a reference and not a copy, so the checks on one frame come
 * before the next one is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// A 100 x 100 pixel picture at 100 pixels a unit: one world unit square.
Image Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img{100, 100, {}};
    // Four bytes a pixel, so 40,000 in all. The loop steps by 4 and writes a whole pixel each
    // time, with alpha 255 so that any transparency in a frame comes from the renderer or the UI
    // quad.
    img.rgba.resize(100 * 100 * 4);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = 255;
    }
    return img;
}

// Holds the application, the two pictures and their sprites for one test. Members are destroyed in
// reverse order, so the sprites go before the textures they were created from, and the application
// goes last. Tests tell the sprites apart in a frame by comparing a command's texture with the
// addresses of red and blue.
class FrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The expected pixel numbers in the tests all rest on this size: the screen centre is
        // (200, 200), and a UI height y becomes 400 - y in the frame.
        Screen::SetSize(400, 400);
        redSprite = Sprite::Create(Ref<Texture>(&red), Rect{0, 0, 100, 100});
        blueSprite = Sprite::Create(Ref<Texture>(&blue), Rect{0, 0, 100, 100});
    }
    // An orthographic camera 10 units back showing 4 x 4 units: 100 pixels a unit on a 400 x 400 screen.
    Camera* MakeCamera(const char* name = "Camera") {
        Entity* e = Entity::Create(name);
        e->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = e->AddComponent<Camera>();
        cam->orthographic = true;
        // Half the visible height: 2 units up and 2 down make 4 units over 400 pixels. The camera
        // stands at z = -10 and looks along +z, so a larger z is farther away.
        cam->orthographicSize = 2.0f;
        return cam;
    }
    SpriteRenderer* MakeSprite(const char* name, Sprite* sprite, glm::vec3 position) {
        Entity* e = Entity::Create(name);
        e->GetTransform()->SetPosition(position);
        return e->AddComponent<SpriteRenderer>(Ref<Sprite>(sprite));
    }
    const RenderFrame& Build() { return RenderService::Of().BuildFrame(); }
    // Leaves out clears and text and keeps the order of drawing. The pointers lead into
    // f.commands, so they are good only while that list is unchanged.
    static std::vector<const DrawCommand*> Geometry(const RenderFrame& f) {
        std::vector<const DrawCommand*> out;
        for (const auto& c : f.commands)
            if (c.kind == DrawCommand::Geometry) out.push_back(&c);
        return out;
    }
    // The target-pixel bounds of a command's vertices.
    static Rect Bounds(const RenderFrame& f, const DrawCommand& c) {
        // The limits start inside out so that the first vertex replaces both. A command without
        // indices would therefore give x = 1e9 and a width of -2e9 instead of an empty rectangle.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < c.indexCount; ++i) {
            // Index values count from the start of the frame's vertex list, not from the command's
            // first vertex, so nothing is added to them here.
            glm::vec2 p = f.vertices[f.indices[c.firstIndex + i]].position;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    Application app;
    Texture red{"Red", Solid(255, 0, 0)};
    Texture blue{"Blue", Solid(0, 0, 255)};
    std::unique_ptr<Sprite> redSprite, blueSprite;
};

TEST_F(FrameBuilderTest, ASpriteIsProjectedWhereTheCameraSeesIt) {
    MakeCamera();
    MakeSprite("Tile", redSprite.get(), {1, 1, 0});
    const RenderFrame& f = Build();
    // One clear for the camera and one batch for the sprite. Only the batch counts as a draw call,
    // which is why drawCalls is 1 at the end.
    ASSERT_EQ(f.commands.size(), 2u);
    EXPECT_EQ(f.commands[0].kind, DrawCommand::Clear);
    auto geo = Geometry(f);
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0]->texture, &red);
    // Centre (1, 1) is 100 px right of and 100 px above the screen centre; top-left origin in the frame.
    Rect b = Bounds(f, *geo[0]);
    EXPECT_NEAR(b.x, 250, 0.01);
    EXPECT_NEAR(b.y, 50, 0.01);
    EXPECT_NEAR(b.width, 100, 0.01);
    EXPECT_NEAR(b.height, 100, 0.01);
    EXPECT_NEAR(geo[0]->drawnTextureSize.x, 100, 0.01);
    EXPECT_EQ(f.drawCalls, 1);
}

TEST_F(FrameBuilderTest, SortingOrderThenDistanceDecideWhatIsOnTop) {
    MakeCamera();
    SpriteRenderer* front = MakeSprite("Front", redSprite.get(), {0, 0, 0});
    SpriteRenderer* back = MakeSprite("Back", blueSprite.get(), {0, 0, 5});
    // Builds the frame anew at each call, so it shows the effect of the change made just before.
    // The textures in drawing order tell which sprite ends up on top: the last one.
    auto order = [&] {
        std::vector<const Texture*> textures;
        for (auto* c : Geometry(Build())) textures.push_back(c->texture);
        return textures;
    };
    // With equal queues and sorting orders distance decides: from the camera at z = -10, blue is
    // 15 units away and red 10.
    EXPECT_EQ(order(), (std::vector<const Texture*>{&blue, &red})) << "farther first";
    back->sortingOrder = 1;
    EXPECT_EQ(order(), (std::vector<const Texture*>{&red, &blue})) << "a higher sorting order is drawn later";
    // Blue still has the higher sorting order here, so red can come last only if the queue is
    // compared before it. GetMaterial gives this renderer its own material, so the queue of the
    // other sprite stays as it was.
    front->GetMaterial()->renderQueue = RenderQueue::Overlay;
    EXPECT_EQ(order(), (std::vector<const Texture*>{&blue, &red})) << "the render queue comes first";
}

TEST_F(FrameBuilderTest, SpritesOfOneTextureShareADrawCall) {
    MakeCamera();
    for (int i = 0; i < 5; ++i) MakeSprite("Tile", redSprite.get(), {i * 0.1f, 0, 0});
    // Nearer than the five tiles, so it is sorted after them and the red run stays unbroken: one
    // call for the tiles and one for this sprite, six sprites in two calls.
    MakeSprite("Other", blueSprite.get(), {0, 0, -1});
    const RenderFrame& f = Build();
    EXPECT_EQ(f.drawCalls, 2);
    EXPECT_EQ(f.spritesDrawn, 6);
}

TEST_F(FrameBuilderTest, CullingMaskViewportsAndDepthOrder) {
    // This camera is created first but has the higher depth, so the order found below must come
    // from depth and not from creation.
    Camera* board = MakeCamera("Board");
    // Viewports are shares of the screen: half of 400 pixels gives each camera a strip 200 wide.
    board->rect = Rect{0, 0, 0.5f, 1};
    board->depth = 1;
    board->cullingMask = 1 << 0;
    Camera* girl = MakeCamera("Girl");
    girl->rect = Rect{0.5f, 0, 0.5f, 1};
    girl->depth = 0;
    // Bit n of the mask stands for layer n. Both sprites stand at the same place, so only the
    // masks decide that each camera sees one of them: the tile on layer 0, the face on layer 8.
    girl->cullingMask = 1 << 8;
    girl->backgroundColor = Colors::Green;
    MakeSprite("Tile", redSprite.get(), {0, 0, 0});
    SpriteRenderer* face = MakeSprite("Face", blueSprite.get(), {0, 0, 0});
    face->GetEntity()->SetLayer(8);

    const RenderFrame& f = Build();
    // A clear and one sprite for each camera: commands 0 and 1 belong to the girl's camera, 2 and
    // 3 to the board's.
    ASSERT_EQ(f.commands.size(), 4u);
    // The girl's camera (depth 0) first: its clear covers the right half only.
    EXPECT_EQ(f.commands[0].kind, DrawCommand::Clear);
    EXPECT_EQ(f.commands[0].color, Colors::Green);
    EXPECT_FLOAT_EQ(f.commands[0].clip.x, 200);
    EXPECT_FLOAT_EQ(f.commands[0].clip.width, 200);
    EXPECT_EQ(f.commands[1].texture, &blue);
    EXPECT_TRUE(f.commands[1].clipped);
    EXPECT_FLOAT_EQ(f.commands[1].clip.x, 200);
    // Its viewport is 200 wide and 400 high: the unit square is centred at x = 300.
    Rect b = Bounds(f, f.commands[1]);
    EXPECT_NEAR(b.x + b.width / 2, 300, 0.01);
    EXPECT_EQ(f.commands[3].texture, &red);
    EXPECT_FLOAT_EQ(f.commands[3].clip.x, 0);
}

TEST_F(FrameBuilderTest, FlipsMirrorTheTextureAndTheMaterialTextureOverridesTheSprite) {
    MakeCamera();
    SpriteRenderer* s = MakeSprite("Lips", redSprite.get(), {0, 0, 0});
    s->flipX = true;
    s->color = Color(1, 1, 1, 0.5f);
    const RenderFrame& f = Build();
    // Bottom-left corner first: with flipX it takes the right edge of the picture; v runs down.
    EXPECT_FLOAT_EQ(f.vertices[0].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(f.vertices[0].uv.y, 1.0f);
    // Half of 255 is 127.5, which is rounded up; cutting it off would give 127.
    EXPECT_EQ(f.vertices[0].a, 128);
    s->GetMaterial()->mainTexture = Ref<Texture>(&blue);
    EXPECT_EQ(Geometry(Build())[0]->texture, &blue);
    // With its main pass switched off the renderer gives no geometry at all, though the sprite and
    // the texture are still set.
    s->GetMaterial()->SetShaderPassEnabled(Material::MainPass, false);
    EXPECT_TRUE(Geometry(Build()).empty());
}

TEST_F(FrameBuilderTest, WhatIsBehindOrOutsideTheCameraIsNotDrawn) {
    Camera* cam = MakeCamera();
    // The three sprites test different limits of the perspective view from z = -10. The first is
    // 10 units behind the camera. The second is 50 units aside at a depth of 10, about 79 degrees
    // off the axis. The third is 2010 units ahead, so the test relies on the default far limit
    // being nearer than that.
    cam->orthographic = false;
    MakeSprite("Behind", redSprite.get(), {0, 0, -20});
    MakeSprite("Beside", redSprite.get(), {50, 0, 0});
    MakeSprite("Beyond", redSprite.get(), {0, 0, 2000});
    EXPECT_EQ(Build().spritesDrawn, 0);
}

TEST_F(FrameBuilderTest, MeshesAndParticlesDraw) {
    MakeCamera();
    Entity* quad = Entity::Create("Quad");
    quad->AddComponent<MeshFilter>(MakeQuadMesh(2, 1));
    auto* mr = quad->AddComponent<MeshRenderer>();
    mr->GetMaterial()->mainTexture = Ref<Texture>(&blue);
    Entity* sparks = Entity::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->sprite = Ref<Sprite>(redSprite.get());
    // No time passes between this and Build, so all seven particles are still alive when they are
    // drawn, each as a quad of 6 indices: 42 in all.
    ps->Emit(7);
    const RenderFrame& f = Build();
    auto geo = Geometry(f);
    ASSERT_EQ(geo.size(), 2u);
    // The order of the two commands is not part of the test, so each is found by its texture. The
    // size check above must stay, since geo[1] is read here.
    const DrawCommand* mesh = geo[0]->texture == &blue ? geo[0] : geo[1];
    const DrawCommand* particles = geo[0]->texture == &red ? geo[0] : geo[1];
    EXPECT_EQ(mesh->indexCount, 6);
    EXPECT_NEAR(Bounds(f, *mesh).width, 200, 0.01);
    EXPECT_EQ(particles->indexCount, 7 * 6);
}

// Adds up half the cross product of each triangle's sides. The absolute value makes the winding
// irrelevant, but overlapping triangles count twice, so a matching area also speaks against
// overlap. The index count must be a multiple of 3.
float PolygonArea(const RenderFrame& f, const DrawCommand& c) {
    float area = 0;
    for (int i = 0; i < c.indexCount; i += 3) {
        glm::vec2 a = f.vertices[f.indices[c.firstIndex + i]].position;
        glm::vec2 b = f.vertices[f.indices[c.firstIndex + i + 1]].position;
        glm::vec2 d = f.vertices[f.indices[c.firstIndex + i + 2]].position;
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Radial amounts are eighths: from an edge's middle each eighth of a turn covers an eighth of the area.
TEST_F(FrameBuilderTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        UIFill fill;
        int origin;
        float amount;
    };
    // The image is 200 x 100 pixels. An eighth from the bottom edge's middle reaches the corner: a
    // triangle of 100 x 50 / 2 = 2500 square pixels, an eighth of 20,000. The true angle to that
    // corner is about 63 degrees, so the turn is measured in the image's own 0..1 space; 45
    // degrees on screen would cover only 1250.
    const Case cases[] = {
        {UIFill::Horizontal, 0, 0.3f}, {UIFill::Horizontal, 1, 0.75f}, {UIFill::Vertical, 0, 0.5f},
        {UIFill::Radial360, 0, 0.125f}, {UIFill::Radial360, 2, 0.625f},  {UIFill::Radial360, 3, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill) * 100 + c.origin);
        int id = RenderService::Of().AddUISource([&](UIDrawList& ui) {
            UIQuad q = UIQuad::FromRect(Rect{100, 100, 200, 100});
            q.texture = &red;
            q.fill = c.fill;
            q.fillOrigin = c.origin;
            q.fillAmount = c.amount;
            ui.AddQuad(q);
        });
        const RenderFrame& f = Build();
        auto geo = Geometry(f);
        ASSERT_EQ(geo.size(), 1u);
        EXPECT_NEAR(PolygonArea(f, *geo[0]), 200 * 100 * c.amount, 1.0f);
        // The source is asked again at every build and refers to the loop's case. Left in place,
        // it would add a second quad to the next round, where one geometry command is expected.
        RenderService::Of().RemoveUISource(id);
    }
    // Horizontal from the right keeps the right part.
    RenderService::Of().AddUISource([&](UIDrawList& ui) {
        UIQuad q = UIQuad::FromRect(Rect{100, 100, 200, 100});
        q.fill = UIFill::Horizontal;
        q.fillOrigin = 1;
        q.fillAmount = 0.25f;
        ui.AddQuad(q);
    });
    const RenderFrame& f = Build();
    Rect b = Bounds(f, *Geometry(f)[0]);
    // A quarter of 200 pixels is 50, kept at the right end: 300 - 50 = 250. The top edge is at 200
    // in UI coordinates, so 400 - 200 = 200 in the frame.
    EXPECT_NEAR(b.x, 250, 0.01);
    EXPECT_NEAR(b.y, 200, 0.01) << "bottom-left UI coordinates become top-left frame coordinates";
}

// Whether a point (target pixels) lies in one of the command's triangles.
bool Covers(const RenderFrame& f, const DrawCommand& c, glm::vec2 p) {
    // The sign tells on which side of the line from o to a the point b lies. A point is inside
    // when all three sides agree, in either winding. Zero passes too, so a point on an edge counts
    // as covered and the cases keep their points away from the fill's edge.
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (int i = 0; i < c.indexCount; i += 3) {
        glm::vec2 a = f.vertices[f.indices[c.firstIndex + i]].position;
        glm::vec2 b = f.vertices[f.indices[c.firstIndex + i + 1]].position;
        glm::vec2 d = f.vertices[f.indices[c.firstIndex + i + 2]].position;
        float s1 = cross(a, b, p), s2 = cross(b, d, p), s3 = cross(d, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// Quarter and half turns pivot on a corner or an edge's middle; each case names a point of the image
// (0..1 across and up) the fill covers and one it leaves out.
TEST_F(FrameBuilderTest, RadialFillsTurnAboutTheirCornerEdgeOrCentre) {
    struct Case {
        const char* what;
        UIFill fill;
        int origin;
        bool clockwise;
        float amount, area;  // area as a share of the image
        // Points in the image's 0..1 space. A negative left.x marks a full fill, which leaves no
        // point out, and skips that check.
        glm::vec2 covered, left;
    };
    // The amount is a share of the fill's own turn, not of a full circle. For "180 left" a quarter
    // of the half turn is 45 degrees from the middle of the left edge, cutting off the triangle
    // (0, 0.5), (0, 0), (0.5, 0): 0.125 of the image, or 2500 square pixels.
    const Case cases[] = {
        {"90 bottom left, clockwise from the left edge", UIFill::Radial90, 0, true, 0.5f, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
        {"90 bottom left, counter-clockwise from the bottom", UIFill::Radial90, 0, false, 0.5f, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
        {"90 top right, clockwise from the right edge", UIFill::Radial90, 2, true, 0.5f, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
        {"90 top left, full", UIFill::Radial90, 1, true, 1.0f, 1.0f, {0.95f, 0.05f}, {-1.0f, -1.0f}},
        {"180 bottom, clockwise from the left", UIFill::Radial180, 0, true, 0.5f, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        {"180 left, counter-clockwise from below", UIFill::Radial180, 1, false, 0.25f, 0.125f, {0.1f, 0.1f}, {0.1f, 0.9f}},
        {"180 right, clockwise from below", UIFill::Radial180, 3, true, 0.5f, 0.5f, {0.5f, 0.1f}, {0.5f, 0.9f}},
        {"180 top, full", UIFill::Radial180, 2, true, 1.0f, 1.0f, {0.5f, 0.05f}, {-1.0f, -1.0f}},
        {"360 bottom, clockwise a quarter", UIFill::Radial360, 0, true, 0.25f, 0.25f, {0.1f, 0.1f}, {0.9f, 0.1f}},
        {"360 top, counter-clockwise a quarter", UIFill::Radial360, 2, false, 0.25f, 0.25f, {0.1f, 0.9f}, {0.9f, 0.9f}},
    };
    const Rect image{100, 100, 200, 100};
    // Takes an image point to frame pixels and flips it: (0.1, 0.9) becomes x = 100 + 20 = 120 and
    // y = 400 - (100 + 90) = 210.
    auto target = [&](glm::vec2 st) { return glm::vec2(image.x + st.x * image.width, 400.0f - (image.y + st.y * image.height)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int id = RenderService::Of().AddUISource([&](UIDrawList& ui) {
            UIQuad q = UIQuad::FromRect(image);
            q.texture = &red;
            q.fill = c.fill;
            q.fillOrigin = c.origin;
            q.fillClockwise = c.clockwise;
            q.fillAmount = c.amount;
            ui.AddQuad(q);
        });
        const RenderFrame& f = Build();
        auto geo = Geometry(f);
        ASSERT_EQ(geo.size(), 1u);
        EXPECT_NEAR(PolygonArea(f, *geo[0]), image.width * image.height * c.area, 1.0f);
        EXPECT_TRUE(Covers(f, *geo[0], target(c.covered)));
        if (c.left.x >= 0.0f) {
            EXPECT_FALSE(Covers(f, *geo[0], target(c.left)));
        }
        RenderService::Of().RemoveUISource(id);
    }
}

// A sliced sprite covers its size: the border keeps its width in world units (at the sprite's pixels per
// unit) and only the middle stretches; a border larger than the size shrinks to fit.
TEST_F(FrameBuilderTest, ASlicedSpriteKeepsItsBorderAtAnySize) {
    MakeCamera();
    redSprite->border = {20, 20, 20, 20};  // 0.2 units at 100 pixels a unit
    SpriteRenderer* r = MakeSprite("Mat", redSprite.get(), {0, 0, 0});
    r->drawMode = SpriteRenderer::DrawMode::Sliced;
    r->slicedSize = {3.0f, 1.0f};
    const RenderFrame& f = Build();
    // The set keeps one entry for each column of vertices, however many share it. Rounding to a
    // tenth of a pixel keeps float noise from splitting a column in two. The sprite is alone in
    // the frame, so all vertices are its own.
    std::set<float> xs;
    for (const DrawVertex& v : f.vertices) xs.insert(std::round(v.position.x * 10.0f) / 10.0f);
    // 3 units wide around the centre (200 px) at 100 px a unit, 20 px borders.
    EXPECT_EQ(xs, (std::set<float>{50, 70, 330, 350}));
    EXPECT_EQ(Geometry(f)[0]->indexCount, 9 * 6);
    // The two borders need 0.4 units but only 0.2 are there, so each shrinks to 0.1, or 10 pixels.
    // They meet at 200 and the middle column has no width left, which leaves three positions
    // instead of four.
    r->slicedSize = {0.2f, 1.0f};
    xs.clear();
    for (const DrawVertex& v : Build().vertices) xs.insert(std::round(v.position.x * 10.0f) / 10.0f);
    EXPECT_EQ(xs, (std::set<float>{190, 200, 210}));
}

TEST_F(FrameBuilderTest, UIEffectsAndGroupAlpha) {
    UIQuad q = UIQuad::FromRect(Rect{0, 0, 100, 50});
    q.texture = &red;
    q.alpha = 0.5f;
    q.effects.grayscale = 1.0f;
    q.effects.shiny = true;
    q.effects.shinyLocation = 0.5f;
    // The source captures q by reference, so the changes to q further down show in the next build
    // without adding it again. There is no camera and so no clear: command 0 is already the image.
    RenderService::Of().AddUISource([&](UIDrawList& ui) {
        ui.AddQuad(q);
        UIText t;
        t.text = "LEVEL 3";
        t.rect = Rect{0, 300, 400, 100};
        t.alpha = 0.5f;
        ui.AddText(t);
    });
    q.effects.grayscale = 0.5f;
    const RenderFrame& partly = Build();
    // The picture, its grey copy, the shiny band and the text. At full grey the plain picture is
    // dropped, so three are enough below.
    ASSERT_GE(partly.commands.size(), 4u);
    EXPECT_EQ(partly.commands[0].variant, TextureVariant::Normal);
    EXPECT_EQ(partly.commands[1].variant, TextureVariant::Grayscale) << "half grey: the grey picture over the other";
    // The grey amount and the quad's alpha multiply: 0.5 x 0.5 x 255 = 63.75, rounded to 64.
    EXPECT_EQ(partly.vertices[partly.indices[partly.commands[1].firstIndex]].a, 64);
    q.effects.grayscale = 1.0f;
    const RenderFrame& f = Build();
    ASSERT_GE(f.commands.size(), 3u);
    EXPECT_EQ(f.commands[0].variant, TextureVariant::Grayscale);
    EXPECT_EQ(f.vertices[f.indices[0]].a, 128) << "the canvas group's alpha";
    EXPECT_EQ(f.commands[1].blend, DrawBlend::Additive);
    EXPECT_EQ(f.commands[1].variant, TextureVariant::White);
    // The band's centre line is at full brightness, its edges fade to nothing.
    std::uint8_t brightest = 0, dimmest = 255;
    for (int i = 0; i < f.commands[1].indexCount; ++i) {
        std::uint8_t a = f.vertices[f.indices[f.commands[1].firstIndex + i]].a;
        brightest = std::max(brightest, a);
        dimmest = std::min(dimmest, a);
    }
    EXPECT_EQ(dimmest, 0);
    // The quad's alpha of 0.5 dims the band as well: 0.6 x 0.5 x 255 = 76.5.
    EXPECT_NEAR(brightest, 0.6f * 0.5f * 255, 1.5);
    const DrawCommand& text = f.commands.back();
    EXPECT_EQ(text.kind, DrawCommand::Text);
    EXPECT_EQ(text.text, "LEVEL 3");
    // The text box spans 300 to 400 in UI coordinates, so its top is 400 - 400 = 0 in the frame.
    EXPECT_FLOAT_EQ(text.rect.y, 0) << "top of the screen";
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
}

TEST_F(FrameBuilderTest, DebugOverlayShowsCounts) {
    RenderService& render = RenderService::Of();
    render.Overlay().AddCounter("tweens", [] { return std::size_t{42}; });
    render.Overlay().visible = true;
    MakeCamera();
    // The text is read after a whole application step. The counter's function supplies 42, shown
    // after its name, and the camera is the one entity.
    app.Step();
    const std::string& text = render.Overlay().Text();
    EXPECT_NE(text.find("draw calls"), std::string::npos);
    EXPECT_NE(text.find("entities 1"), std::string::npos) << text;
    EXPECT_NE(text.find("tweens 42"), std::string::npos);
    EXPECT_NE(text.find("logic cpu"), std::string::npos) << "the CPU split, not only the time between frames";
    EXPECT_NE(text.find("present"), std::string::npos);
}

TEST_F(FrameBuilderTest, AHeadlessFrameReadAfterTheWorldMovedShowsTheWorldAsItIsNow) {
    // Headless frames are built only when read: what is read must never be an older world.
    MakeCamera();
    SpriteRenderer* sprite = MakeSprite("Red", redSprite.get(), {0, 0, 0});
    RenderService& render = RenderService::Of();
    app.Step();
    ASSERT_EQ(render.LastFrame().spritesDrawn, 1);
    // Kept as a copy, because LastFrame shows the moved sprite after the next step. Reading it
    // here also makes sure that a frame exists which must not be handed out again later.
    const Rect before = Bounds(render.LastFrame(), *Geometry(render.LastFrame()).at(0));
    sprite->GetTransform()->SetPosition({1, 0, 0});
    app.Step();
    const Rect after = Bounds(render.LastFrame(), *Geometry(render.LastFrame()).at(0));
    EXPECT_NEAR(after.x - before.x, 100.0f, 1e-3f) << "one unit is 100 pixels to the right";
    sprite->GetEntity()->SetActive(false);
    app.Step();
    EXPECT_EQ(render.LastFrame().spritesDrawn, 0);
}

}  // namespace
