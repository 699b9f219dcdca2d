#pragma once
// A headless application with an 800 x 600 screen, and helpers that build UI and press the pointer
// through the engine's input path.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace InputTesting {

using namespace Engine;
using namespace Engine::UI;
using Engine::UI::Image;  // not the pixel image of textures

class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        Log::SetEchoToStderr(false);
        Screen::SetSize(800, 600);
    }

    Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        Entity* e = Entity::CreateUI(name);
        auto* canvas = e->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle of `size` whose lower-left corner sits at `lowerLeft` of its canvas (in canvas units).
    Entity* MakeRect(const char* name, Transform* parent, glm::vec2 lowerLeft, glm::vec2 size) {
        Entity* e = Entity::CreateUI(name, parent);
        RectTransform* rt = e->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = lowerLeft;
        rt->sizeDelta = size;
        return e;
    }

    Button* MakeButton(Canvas* canvas, glm::vec2 lowerLeft, glm::vec2 size, int* clicks) {
        Entity* e = MakeRect("Button", canvas->GetTransform(), lowerLeft, size);
        e->AddComponent<Image>();
        auto* button = e->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Tap(glm::vec2 p, int pointerId = 0) {
        Input::InjectPointerDown(p, pointerId);
        Input::InjectPointerUp(p, pointerId);
        app.Step();
    }

    Application app;
};

}  // namespace InputTesting
