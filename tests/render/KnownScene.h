#pragma once
// A small scene with known pixels, shared by the headless and the window screenshot tests:
// a green background, a red unit square right of centre, a blue UI square at the bottom left, and the
// tile face picture at the top left.
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"

namespace KnownScene {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Top-left origin, as the PNG stores it.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

inline std::optional<Pixels> ReadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Pixels p{rgba->w, rgba->h, {}};
    p.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return p;
}

struct Scene {
    Engine::Texture red{"Red", [] {
        Engine::Image img{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0)};
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 3] = 255;
        return img;
    }()};
    std::unique_ptr<Engine::Sprite> redSprite;
    int uiSource = 0;

    // The camera shows 2 x 2 units on a square screen of `size` pixels.
    void Build(int size) {
        Engine::RenderService::Of();  // registers the picture loaders
        Engine::Entity* camEntity = Engine::Entity::Create("Main Camera");
        camEntity->SetTag("MainCamera");
        camEntity->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = camEntity->AddComponent<Engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 1.0f;
        cam->backgroundColor = Engine::Colors::Green;

        // 16 px at 16 px a unit: a unit square covering x 0..1, y -0.5..0.5.
        redSprite = Engine::Sprite::Create(Engine::Ref<Engine::Texture>(&red), Engine::Rect{0, 0, 16, 16}, {0.5f, 0.5f}, 16.0f);
        Engine::Entity* tile = Engine::Entity::Create("Tile");
        tile->GetTransform()->SetPosition({0.5f, 0, 0});
        tile->AddComponent<Engine::SpriteRenderer>(Engine::Ref<Engine::Sprite>(redSprite.get()));

        // The tile face (256 px) at 512 px a unit: half a unit wide, centred at (-0.5, 0.5).
        Engine::Ref<Engine::Sprite> face = Engine::Resources::Load<Engine::Sprite>("art/tiles/TileBack.svg");
        if (face) {
            face->pixelsPerUnit = 512.0f;
            Engine::Entity* e = Engine::Entity::Create("Face");
            e->GetTransform()->SetPosition({-0.5f, 0.5f, 0});
            e->AddComponent<Engine::SpriteRenderer>(face);
        }

        const float quarter = size / 4.0f;
        uiSource = Engine::RenderService::Of().AddUISource([quarter](Engine::UIDrawList& ui) {
            Engine::UIQuad q = Engine::UIQuad::FromRect(Engine::Rect{0, 0, quarter, quarter});
            q.color = Engine::Colors::Blue;
            ui.AddQuad(q);
        });
    }
};

}  // namespace KnownScene
