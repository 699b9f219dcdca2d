/*
 * Checks what the input system remembers from frame to frame: button and key edges, touches with
 * their phases, and drags over UI. Each app.Step() is one frame; events injected before it belong
 * to that frame, and a further step without events lets edges and ended touches expire. Results
 * are read from Input directly or collected by a probe component, event callbacks and click
 * counters.
 */
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace InputTesting {
namespace {

class PointerState : public InputFixture {};

TEST_F(PointerState, EdgesLastOneFrameAndHeldLastsUntilRelease) {
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    // Adds one entry per step, so the index into `seen` is the frame number. It reads the state
    // from Update, where game code would.
    class Probe : public Component {
    public:
        std::vector<Frame>* out = nullptr;
        void Update() override {
            out->push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
        }
    };
    Entity::Create("probe")->AddComponent<Probe>()->out = &seen;
    app.Step();
    Input::InjectPointerDown({10, 20});
    app.Step();
    app.Step();
    Input::InjectPointerMove({30, 40});
    Input::InjectPointerUp({30, 40});
    app.Step();
    app.Step();
    // The lines below index all five entries, so a wrong count has to stop the test here.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(!seen[0].down && !seen[0].held && !seen[0].up);
    EXPECT_TRUE(seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(!seen[2].down && seen[2].held && !seen[2].up);
    // In the frame of the release the button already counts as not held, while in the frame of the
    // press it is both down and held.
    EXPECT_TRUE(!seen[3].down && !seen[3].held && seen[3].up);
    EXPECT_TRUE(!seen[4].down && !seen[4].held && !seen[4].up);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(PointerState, SecondFingerCountsOnlyWithMultitouch) {
    // Both passes share one application. The last step of a pass leaves no touches, so the second
    // starts clean.
    for (bool multitouch : {false, true}) {
        Input::SetMultiTouchEnabled(multitouch);
        Input::InjectPointerDown({100, 100}, 0);
        Input::InjectPointerDown({300, 300}, 1);
        app.Step();
        EXPECT_EQ(Input::touchCount(), multitouch ? 2 : 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        // The move from x 300 to 320 gives the delta of (20, 0) checked below. Finger 0 has no
        // event in this frame and so becomes Stationary.
        Input::InjectPointerMove({320, 300}, 1);
        app.Step();
        if (multitouch) {
            EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
            EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(20, 0));
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        }
        Input::InjectPointerUp({100, 100}, 0);
        Input::InjectPointerUp({320, 300}, 1);
        app.Step();
        EXPECT_EQ(Input::touchCount(), multitouch ? 2 : 1) << "ended touches count in their last frame";
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        app.Step();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(PointerState, IgnoredSecondFingerDoesNotTapUi) {
    Input::SetMultiTouchEnabled(false);
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, {200, 200}, {100, 100}, &clicks);
    // This finger rests away from the button and stays down, which makes finger 1 the second one
    // and its whole tap ignored.
    Input::InjectPointerDown({10, 10}, 0);
    app.Step();
    Tap({250, 250}, 1);
    EXPECT_EQ(clicks, 0);
    Input::InjectPointerUp({10, 10}, 0);
    app.Step();
    // The same finger id works once the other finger is up: what counts is whether another finger
    // is down, not the id.
    Tap({250, 250}, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerState, KeysHaveEdgesAndNames) {
    Input::InjectKey(Key::F3, true);
    app.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::F3));
    EXPECT_TRUE(Input::GetKey(Key::F3));
    EXPECT_TRUE(Input::anyKeyDown());
    // A frame without key events ends the edge but not the hold.
    app.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::F3));
    EXPECT_TRUE(Input::GetKey(Key::F3));
    Input::InjectKey(Key::F3, false);
    app.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::F3));
    EXPECT_FALSE(Input::GetKey(Key::F3));
    EXPECT_EQ(KeyName(Key::Alpha1), "Alpha1");
    EXPECT_EQ(KeyFromName("M"), Key::M);
    // An unknown name gives an empty optional, not some default key.
    EXPECT_FALSE(KeyFromName("Hyper").has_value());
}

TEST_F(PointerState, EventTriggerHearsTheWholeGesture) {
    Canvas* canvas = MakeCanvas("Canvas");
    Entity* pad = MakeRect("Pad", canvas->GetTransform(), {100, 100}, {200, 200});
    pad->AddComponent<Image>();
    auto* trigger = pad->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    const std::pair<EventTriggerType, const char*> types[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"},
    };
    for (const auto& [type, name] : types) {
        auto& entry = trigger->triggers.emplace_back(type);
        // The init-capture copies the name pointer, because lambdas cannot portably capture a
        // structured binding before C++20. The log is captured by reference, so all callbacks
        // write to one list in the order they are called.
        entry.callback.AddListener([&log, n = name](BaseEventData&) { log.push_back(n); });
    }
    Input::InjectPointerDown({150, 150});
    Input::InjectPointerMove({153, 150});  // under the drag threshold
    Input::InjectPointerMove({180, 150});
    Input::InjectPointerMove({400, 400});  // off the pad, still dragging
    Input::InjectPointerUp({400, 400});
    app.Step();
    // The 3 pixel move logs nothing. The move to 180 passes the threshold and gives begin and
    // drag, and leaving the pad gives exit before the next drag. The release still goes to the pad
    // as up and end, but there is no click.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "begin", "drag", "exit", "drag", "up", "end"}));

    log.clear();
    Tap({150, 150});
    // Enter is logged again because the gesture before ended off the pad.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(PointerState, DraggingAScrollViewMovesItAndCancelsTheButtonClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    Entity* view = MakeRect("View", canvas->GetTransform(), {0, 0}, {400, 100});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Entity* content = MakeRect("Content", view->GetTransform(), {0, 0}, {1000, 100});
    scroll->content = content->GetRectTransform();
    int clicks = 0;
    auto* button = MakeButton(canvas, {0, 0}, {100, 100}, &clicks);
    // As a child of the content, the button moves with it, and a drag that starts on the button
    // can reach the scroll view above.
    button->GetEntity()->SetParent(content, false);

    // A plain tap first shows that the button does click inside the scroll view, so the missing
    // click later is due to the drag.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    Input::InjectPointerDown({50, 50});
    app.Step();
    Input::InjectPointerMove({-250, 50});
    app.Step();
    Input::InjectPointerUp({-250, 50});
    app.Step();
    EXPECT_EQ(clicks, 1) << "the drag went to the scroll view";
    // The pointer went from x 50 to -250, so the content moved by -300. Content of 1000 in a view
    // of 400 has 600 to travel, and 300 / 600 = 0.5.
    EXPECT_FLOAT_EQ(content->GetRectTransform()->anchoredPosition.x, -300);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);

    // The content now sits at -300, and this drag asks for 2350 more to the left. Clamped movement
    // stops it at -600, where the normalized position is 1.
    Input::InjectPointerDown({350, 50});
    Input::InjectPointerMove({-2000, 50});
    Input::InjectPointerUp({-2000, 50});
    app.Step();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f) << "held at the content's end";
}

}  // namespace
}  // namespace InputTesting
