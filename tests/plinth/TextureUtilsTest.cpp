/*
 * Checks the texture helpers on tiny images and a hand-made mesh whose results can be worked out
 * on paper. The colour tests cover which pixels count and what comes back when none do or the
 * texture cannot be read. The mesh tests go from signed triangle area to mapping a uv point back
 * to a position and normal, which needs a triangle that holds the point.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Mesh.h"
#include "engine/render/Texture.h"
#include "Plinth/TextureUtils.h"

using namespace Marlow::Plinth::TextureUtils;

namespace {

// Pixels are appended in the order given, four bytes each, so the list must hold width times
// height entries.
Engine::Image Pixels(int width, int height, std::initializer_list<std::array<std::uint8_t, 4>> rgba) {
    Engine::Image image;
    image.width = width;
    image.height = height;
    for (const auto& p : rgba) image.rgba.insert(image.rgba.end(), p.begin(), p.end());
    return image;
}

class TextureUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    Engine::Application app;
    Engine::LogCapture log;
};

TEST_F(TextureUtilsTest, AverageColorOfVisiblePixelsOnly) {
    // The two visible pixels count equally: red is (255 + 0) / 2, or 0.5. Weighting by alpha would
    // give about 0.67 instead, as the blue one has alpha 128.
    Engine::Texture texture("Swatch", Pixels(2, 2, {{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 255, 0, 0}, {255, 255, 255, 0}}));
    const Engine::Color c = AverageColor(&texture);
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.g, 0.0f, 1e-6f) << "fully transparent pixels do not count";
    EXPECT_NEAR(c.b, 0.5f, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST_F(TextureUtilsTest, AverageColorFallsBackToOpaqueBlack) {
    const Engine::Color black(0, 0, 0, 1);
    EXPECT_EQ(AverageColor(nullptr), black);
    Engine::Texture clear("Clear", Pixels(1, 2, {{9, 9, 9, 0}, {200, 10, 10, 0}}));
    EXPECT_EQ(AverageColor(&clear), black);
    // A null texture and a fully transparent one give black silently; the unreadable one below
    // also logs an error.
    EXPECT_TRUE(log.Entries().empty());

    Engine::Texture hidden("Secret", Pixels(1, 1, {{255, 255, 255, 255}}));
    hidden.isReadable = false;
    EXPECT_EQ(AverageColor(&hidden), black);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error, "Average Color - Texture (Secret) not readable"), 1);
    EXPECT_EQ(log.Entries().back().contextId, hidden.GetInstanceID());
}

TEST_F(TextureUtilsTest, AreaIsSigned) {
    EXPECT_FLOAT_EQ(Area({0, 0}, {1, 0}, {0, 1}), 0.5f);
    // The same corners with two swapped, so the sign flips; three points on a line give 0.
    EXPECT_FLOAT_EQ(Area({0, 0}, {0, 1}, {1, 0}), -0.5f);
    EXPECT_FLOAT_EQ(Area({0, 0}, {1, 1}, {2, 2}), 0.0f);
}

// Two triangles of a unit square in uv, over a 10 x 10 square in x/z; a degenerate uv triangle first.
Engine::Mesh Square() {
    Engine::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {5, 5, 5}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    mesh.normals = {{0, 1, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh.triangles = {0, 4, 2, /* uv on a line */ 0, 1, 2, /* lower right */ 0, 2, 3 /* upper left */};
    return mesh;
}

TEST_F(TextureUtilsTest, UvToPositionInterpolatesTheFirstTriangleHoldingTheUv) {
    const Engine::Mesh mesh = Square();
    glm::vec3 position, normal;
    // Falls in triangle 0, 1, 2 with weights 0.25, 0.5 and 0.25. So x is 0.5 * 10 + 0.25 * 10 =
    // 7.5 and z is 0.25 * 10 = 2.5. The blended normal is (0.25, 1, 0), which is longer than 1
    // until it is normalised.
    UvToPosition(mesh, {0.75f, 0.25f}, position, normal);
    EXPECT_NEAR(position.x, 7.5f, 1e-5f);
    EXPECT_NEAR(position.z, 2.5f, 1e-5f);
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    EXPECT_GT(normal.x, 0.0f) << "weighted towards the tilted corner";

    // On the upper-left triangle's edge away from the tilted corner.
    UvToPosition(mesh, {0.0f, 0.5f}, position, normal);
    EXPECT_NEAR(position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(position.z, 5.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(normal, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
}

TEST_F(TextureUtilsTest, UvOutsideEveryTriangleLeavesBothOutputsAtZero) {
    const Engine::Mesh mesh = Square();
    // Filled with other values first, so the zeros below must have been written by the call.
    glm::vec3 position{1, 2, 3}, normal{4, 5, 6};
    UvToPosition(mesh, {1.5f, 0.5f}, position, normal);
    EXPECT_EQ(position, glm::vec3(0));
    EXPECT_EQ(normal, glm::vec3(0));

    Engine::Mesh bare = Square();
    bare.normals.clear();
    UvToPosition(bare, {0.75f, 0.25f}, position, normal);
    EXPECT_NEAR(position.x, 7.5f, 1e-5f);
    EXPECT_EQ(normal, glm::vec3(0)) << "no normals, no normal";
}

}  // namespace
