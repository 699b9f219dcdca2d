#pragma once
// SafeAreaInput: a ready-made full-screen safe-area panel, with pointer tests restricted to it. Made at
// start-up as an ordinary singleton (CreateAtStartup) with this tree:
//   [SafeAreaInput]               this component
//     Canvas                      a screen-space overlay canvas
//       Safe Area                 the panel, stretched over the canvas, anchors kept on the safe area by SafeArea
// The engine's event system is an application service that always exists, so nothing is made for it.
#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::SafeArea {

class SafeAreaInput : public SingletonBehaviour<SafeAreaInput> {
public:
    // The safe-area panel.
    Engine::Ref<Engine::RectTransform> SafeArea;
    // The pointer asked about when testing whether a press is over UI.
    int fingerId = 0;

    // The start-up step: creates the singleton, and its canvas and panel when none existed before.
    static SafeAreaInput* CreateAtStartup();

    // The primary pointer went down (up) this frame inside the safe-area panel, and, with notOverUI,
    // pointer fingerId is not over a UI element.
    bool MouseDown(bool notOverUI = false) const;
    bool MouseUp(bool notOverUI = false) const;
    // The engine's pointer position.
    glm::vec3 MousePosition() const;

private:
    bool Accepts(bool notOverUI) const;
    void BuildPanel();
};

}  // namespace Marlow::Plinth::SafeArea
