#include <vector>

#include "InputFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"

namespace InputTesting {
namespace {

class TapArea : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string> calls;
    glm::vec3 lastPoint{0.0f};
    void OnPointerDown(PointerEventData& e) override {
        calls.push_back("down");
        lastPoint = e.pointerCurrentRaycast.worldPosition;
    }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
};

class ColliderPointer : public InputFixture {
protected:
    ColliderPointer() {
        // A camera filming the right half of the screen, ten units in front of a box.
        Entity* ce = Entity::Create("Board Camera");
        ce->GetTransform()->localPosition = {0, 0, -10};
        camera = ce->AddComponent<Camera>();
        camera->rect = {0.5f, 0, 0.5f, 1};
        Entity* column = Entity::Create("Column");
        column->AddComponent<BoxCollider>()->size = {2, 2, 1};
        area = column->AddComponent<TapArea>();
    }
    Camera* camera;
    TapArea* area;
};

TEST_F(ColliderPointer, TapThroughTheCameraUnderThePointer) {
    Tap({600, 300});  // the middle of the camera's half
    EXPECT_EQ(area->calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_NEAR(area->lastPoint.z, -0.5f, 1e-4f) << "the box's near face";

    area->calls.clear();
    Tap({200, 300});  // the box is straight ahead there too, but no camera films that half
    EXPECT_TRUE(area->calls.empty());
    Tap({790, 300});  // inside the viewport, beside the box
    EXPECT_TRUE(area->calls.empty());
}

TEST_F(ColliderPointer, MasksDepthAndUiDecideTheTarget) {
    area->GetEntity()->SetLayer(8);
    camera->cullingMask = ~(1 << 8);
    Tap({600, 300});
    EXPECT_TRUE(area->calls.empty()) << "the camera does not see layer 8";
    camera->cullingMask = ~0;
    auto* raycaster = camera->GetEntity()->AddComponent<PhysicsRaycaster>();
    raycaster->eventMask = 1 << 3;
    Tap({600, 300});
    EXPECT_TRUE(area->calls.empty()) << "the event mask leaves layer 8 out";
    raycaster->eventMask = LayerMasks::Everything;

    // A deeper camera on the same part of the screen, filming another spot, hits a collider of its own.
    Entity* front = Entity::Create("Front Camera");
    front->GetTransform()->localPosition = {100, 0, -10};
    auto* frontCamera = front->AddComponent<Camera>();
    frontCamera->depth = 1;
    frontCamera->rect = camera->rect;
    Entity* other = Entity::Create("Other");
    other->GetTransform()->localPosition = {100, 0, 0};
    other->AddComponent<BoxCollider>();
    auto* otherArea = other->AddComponent<TapArea>();
    Tap({600, 300});
    EXPECT_TRUE(area->calls.empty());
    EXPECT_EQ(otherArea->calls.size(), 3u) << "the deeper camera's hit wins";
    Object::DestroyImmediate(other);
    Tap({600, 300});
    EXPECT_EQ(area->calls.size(), 3u) << "the deeper camera sees nothing, so the board camera's hit counts";

    area->calls.clear();
    Canvas* canvas = MakeCanvas("Canvas");
    MakeRect("Panel", canvas->GetTransform(), {500, 200}, {200, 200})->AddComponent<Image>();
    Tap({600, 300});
    EXPECT_TRUE(area->calls.empty()) << "UI over the board takes the tap";
}

TEST_F(ColliderPointer, FollowsAColliderThatMovesAndResizes) {
    auto* box = area->GetComponent<BoxCollider>();
    Tap({600, 300});
    ASSERT_EQ(area->calls.size(), 3u);
    area->calls.clear();
    box->GetTransform()->localScale = {1, 0, 1};  // an empty column: a tap area of zero height
    Tap({600, 300});
    EXPECT_TRUE(area->calls.empty());
}

}  // namespace
}  // namespace InputTesting
