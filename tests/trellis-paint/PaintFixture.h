#pragma once
// A small painting set-up: content with 64-texel layers, an application, and a brush tool with its four
// brushes (erase brushes on the erase shader), made as a game would make them, in a built scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/support/TempContent.h"
#include "Trellis/ScratchAndPaint/Brush.h"
#include "Trellis/ScratchAndPaint/BrushShaders.h"
#include "Trellis/ScratchAndPaint/BrushTool.h"

namespace Paint = Marlow::Trellis::ScratchAndPaint;

constexpr int LayerSize = 64;

// A code texture of size x size whose alpha is 1 where `set` says so (colour white).
template <typename F>
std::unique_ptr<Engine::Texture> MaskTexture(const std::string& name, int size, F set, glm::vec3 colour = glm::vec3(1.0f)) {
    Engine::Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            // Image rows run top first; `set` takes texture coordinates, v up.
            const glm::vec2 uv((x + 0.5f) / size, 1.0f - (y + 0.5f) / size);
            const bool on = set(uv);
            p[0] = static_cast<std::uint8_t>(colour.r * 255);
            p[1] = static_cast<std::uint8_t>(colour.g * 255);
            p[2] = static_cast<std::uint8_t>(colour.b * 255);
            p[3] = on ? 255 : 0;
        }
    return std::make_unique<Engine::Texture>(name, std::move(image));
}

class PaintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        content.WriteAsset("ScratchAndPaintSettings", R"({"type": "ScratchAndPaintSettings", "textureSize": 64,
            "minTelegraphOpacity": 0.2, "maxTelegraphOpacity": 0.6, "telegraphLoopTime": 1, "telegraphLoopDelay": 0.5,
            "paintErrorRadius": 0.01, "spawnSpeed": 1})");
        app.emplace();
        Engine::Resources::SetContentRoot(content.Root());
    }

    // Boots a scene holding the brush tool (and what `build` adds).
    void Boot(const std::function<void()>& build = {}) {
        app->Scenes().Register("Paint", [this, build](Engine::Scene&) {
            Engine::Entity* entity = Engine::Entity::Create("Brush Tool");
            auto brush = [entity](const char* name, bool erase) {
                auto* b = Engine::Entity::Create(name, entity->GetTransform())->AddComponent<Paint::Brush>();
                b->PaintShader = erase ? Paint::BrushShaders::Erase() : Paint::BrushShaders::Paint();
                return b;
            };
            tool = entity->AddComponent<Paint::BrushTool>();
            tool->PaintBrush.Reset(brush("Paint", false));
            tool->EraseBrush.Reset(brush("Erase", true));
            tool->StencilPaintBrush.Reset(brush("Stencil Paint", false));
            tool->StencilEraseBrush.Reset(brush("Stencil Erase", true));
            if (build) build();
        });
        app->Boot("Paint");
    }

    // The texel under a texture coordinate.
    static glm::vec4 TexelAt(const Paint::LayerTexture& layer, glm::vec2 uv) {
        const int x = std::min(LayerSize - 1, static_cast<int>(uv.x * LayerSize));
        const int y = std::min(LayerSize - 1, static_cast<int>(uv.y * LayerSize));
        return layer.Texels().At(x, y);
    }
    static bool IsEmpty(const Paint::LayerTexture& layer) {
        for (const glm::vec4& t : layer.Texels().Texels())
            if (t != glm::vec4(0.0f)) return false;
        return true;
    }

    // Erasing leaves colour with no alpha: nothing shows.
    static bool ShowsNothing(const Paint::LayerTexture& layer) {
        for (const glm::vec4& t : layer.Texels().Texels())
            if (t.a != 0.0f) return false;
        return true;
    }

    TempContent content;
    Engine::LogCapture log;
    std::optional<Engine::Application> app;
    Paint::BrushTool* tool = nullptr;
};
