/*
 * Drives the tool with injected pointer events and checks its target position, its flags and the
 * events it raises. A press starts moving, dwelling over a target starts the interaction, and
 * leaving the target or lifting the finger ends it. Delays are counted in frames of 1/60 s, and
 * Press, Release and DragTo each run at least one frame that counts towards them. Tests change the
 * behaviour settings between frames and expect the next one to use them. The last test skips the
 * fixture and checks the shipped settings assets.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "InteractionFixture.h"

namespace {

using InteractionTool = InteractionFixture;

TEST_F(InteractionTool, RestsAtItsIdlePointOnThePlaneUntilTheFingerComesDown) {
    Boot();
    app.Step();
    // The idle position is a fraction of the screen: (0.5, 0.1) of 540 x 960 is pixel (270, 96).
    // Casting that pixel's ray onto the moving plane gives the expected point independently of the
    // tool.
    const Engine::Ray ray = camera->ScreenPointToRay(position->idlePosition * glm::vec2(540.0f, 960.0f));
    float enter = 0.0f;
    // Raycast fills `enter` with the distance along the ray; asserting the hit keeps the next
    // check from using the initial 0.
    ASSERT_TRUE(tool->GetMovingPlane().Raycast(ray, enter));
    EXPECT_NEAR(glm::distance(tool->ToolTargetPosition, ray.GetPoint(enter)), 0.0f, 1e-4f);
    EXPECT_NEAR(tool->ToolTargetPosition.z, -1.0f, 1e-4f);
    EXPECT_GT(counts.idle, 0);
    EXPECT_FALSE(tool->IsMoving);
    EXPECT_EQ(counts.move, 0);
}

// The plane of each kind, as the settings give it.
TEST_F(InteractionTool, GivesThePlaneOfEachKind) {
    Boot();
    // A case needs just one point lying on its plane, so the coordinates along the plane are
    // arbitrary. The camera plane lies 1.9 in front of the camera, at z = -10 + 1.9 = -8.1.
    struct Case {
        Tool::MovingPlaneType type;
        glm::vec3 normal;
        glm::vec3 pointOnPlane;
    };
    const Case cases[] = {
        {Tool::MovingPlaneType::Table, {0, 1, 0}, {5.0f, 1.9f, 3.0f}},
        {Tool::MovingPlaneType::Custom, {0, 0, -1}, {2.0f, 7.0f, -1.0f}},
        {Tool::MovingPlaneType::Camera, {0, 0, -1}, {1.0f, 1.0f, -10.0f + 1.9f}},
    };
    for (const Case& c : cases) {
        behaviour->movingPlane = c.type;
        // No frame runs after the type changes, so GetMovingPlane has to work from the current
        // settings and not from a plane stored during an update.
        const Engine::Plane plane = tool->GetMovingPlane();
        EXPECT_NEAR(glm::distance(plane.normal, c.normal), 0.0f, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(plane.GetDistanceToPoint(c.pointOnPlane), 0.0f, 1e-5f) << static_cast<int>(c.type);
    }
}

// Over the board for 0.4 s nothing starts; past 0.5 s the interaction starts and OnInteract comes once
// a frame from then on.
TEST_F(InteractionTool, StartsInteractingOnlyAfterDwellingOverATarget) {
    Boot();
    Press(OverBoard());
    EXPECT_TRUE(tool->IsMoving);
    EXPECT_EQ(counts.startMoving, 1);
    EXPECT_TRUE(tool->IsOnTarget);
    EXPECT_EQ(counts.enter, 1);
    // 24 frames plus the one in Press make 25, about 0.42 s, still short of the 0.5 s delay. The
    // 12 frames further down bring it to 37, about 0.62 s.
    app.RunFrames(FramesOf(0.4f));
    EXPECT_FALSE(tool->IsInteracting);
    EXPECT_EQ(counts.startInteraction, 0);
    EXPECT_EQ(counts.interact, 0);

    app.RunFrames(FramesOf(0.2f));
    EXPECT_TRUE(tool->IsInteracting);
    EXPECT_EQ(counts.startInteraction, 1) << "the dwell timer fires once";
    // The exact frame on which the delay runs out is left open; the count is taken here and the
    // rate after it must be exactly one event a frame.
    const int interactsSoFar = counts.interact;
    EXPECT_GE(interactsSoFar, 1);
    app.RunFrames(10);
    EXPECT_EQ(counts.interact, interactsSoFar + 10);
    EXPECT_EQ(counts.startInteraction, 1);
    EXPECT_EQ(counts.enter, 1);
}

// Leaving the target: OnExitTarget at once, OnStopInteraction only after more than 1 s off target, and
// coming back within that second keeps the interaction going.
TEST_F(InteractionTool, KeepsInteractingThroughAShortExcursionOffTarget) {
    Boot();
    Press(OverBoard());
    app.RunFrames(FramesOf(0.6f));
    ASSERT_TRUE(tool->IsInteracting);

    DragTo(BesideBoard());
    EXPECT_FALSE(tool->IsOnTarget);
    EXPECT_EQ(counts.exit, 1);
    const int interacts = counts.interact;
    // With the drag's own frame this is 49 frames off target, about 0.82 s, so the stop delay has
    // not run out.
    app.RunFrames(FramesOf(0.8f));
    EXPECT_TRUE(tool->IsInteracting);
    EXPECT_EQ(counts.interact, interacts) << "no OnInteract while off target";

    DragTo(OverBoard());
    EXPECT_TRUE(tool->IsOnTarget);
    EXPECT_EQ(counts.enter, 2);
    EXPECT_TRUE(tool->IsInteracting);
    // The frame that brings the finger back already raises OnInteract, with no second dwell.
    EXPECT_EQ(counts.interact, interacts + 1);
    // Clearing the stop time gives the next excursion its full second, which the following drag
    // relies on.
    EXPECT_EQ(tool->interactionStopTime, 0.0f);

    // The drag frame is one of these 60, so the tool has been off target for exactly 1 s here. Two
    // more frames take it clearly past the limit.
    DragTo(BesideBoard(), FramesOf(1.0f));
    EXPECT_TRUE(tool->IsInteracting) << "exactly one second off target is not more than one";
    app.RunFrames(2);
    EXPECT_FALSE(tool->IsInteracting);
    EXPECT_EQ(counts.stopInteraction, 1);
    // The finger is still down, so ending the interaction must not end the movement.
    EXPECT_TRUE(tool->IsMoving);
}

TEST_F(InteractionTool, LiftingTheFingerStopsEverythingInOrder) {
    Boot();
    std::vector<std::string> order;
    tool->OnStopInteraction.AddListener([&] { order.push_back("stop interaction"); });
    tool->OnExitTarget.AddListener([&] { order.push_back("exit"); });
    tool->OnStopMoving.AddListener([&] { order.push_back("stop moving"); });
    Press(OverBoard());
    app.RunFrames(FramesOf(0.6f));
    ASSERT_TRUE(tool->IsInteracting);
    // The finger lifts while still over the board, so the exit event has to come from the lift
    // itself and not from a missed ray.
    Release(OverBoard());
    EXPECT_FALSE(tool->IsMoving);
    EXPECT_FALSE(tool->IsOnTarget);
    EXPECT_FALSE(tool->IsInteracting);
    EXPECT_EQ(tool->interactionStartTime, 0.0f);
    EXPECT_EQ(tool->interactionStopTime, 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"stop interaction", "exit", "stop moving"}));
    EXPECT_NEAR(tool->ToolTargetPosition.z, -1.0f, 1e-4f) << "back at its idle point";
}

// A finger lifted outside the safe area (or anywhere) still stops the tool.
TEST_F(InteractionTool, StopsWhereverTheFingerIsLifted) {
    Boot();
    Press(OverBoard());
    // This point lies outside the 540 x 960 screen on both axes.
    DragTo({-50.0f, 2000.0f});
    Release({-50.0f, 2000.0f});
    EXPECT_FALSE(tool->IsMoving);
    EXPECT_EQ(counts.stopMoving, 1);
}

TEST_F(InteractionTool, APressOnAButtonDoesNotPickTheToolUp) {
    // The button is an Image of 200 x 200 anchored to the middle of the canvas, with no click
    // handler; a graphic under the finger is enough to keep the tool down.
    Boot([] {
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* button = Engine::Entity::CreateUI("Button", canvas->GetTransform());
        Engine::RectTransform* rect = button->GetRectTransform();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = {200.0f, 200.0f};
        button->AddComponent<Engine::UI::Image>();
    });
    // The centre of the 540 x 960 screen, inside the button. The later press at (40, 60) is clear
    // of it and shows that the refused press leaves the tool usable.
    Press({270.0f, 480.0f});
    EXPECT_FALSE(tool->IsMoving);
    EXPECT_EQ(counts.startMoving, 0);
    Release({270.0f, 480.0f});
    Press({40.0f, 60.0f});
    EXPECT_TRUE(tool->IsMoving);
}

TEST_F(InteractionTool, StaysOnThePlaneOrSnapsOntoTheSurface) {
    Boot();
    // A hit marked with a distance no cast at the board would give, since it is about ten units
    // from the camera. Any write to SnapHit would therefore show.
    Engine::RaycastHit marker;
    marker.distance = 42.0f;
    tool->SnapHit = marker;
    Press(OverBoard());
    DragTo(OverBoard(), 3);
    EXPECT_NEAR(tool->ToolTargetPosition.z, -1.0f, 1e-4f) << "stays on the plane";
    EXPECT_EQ(tool->SnapHit.distance, 42.0f) << "the snap hit is left as it was";
    // The board is 0.2 deep around z = 0, so its front face is at -0.1. The interaction hit is
    // recorded there even though the tool stays on its plane.
    EXPECT_NEAR(tool->InteractionHit.point.z, -0.1f, 1e-4f);

    behaviour->objectInteraction = Tool::ObjectInteractionType::SnapToObject;
    behaviour->snapOffset = 0.25f;
    DragTo(OverBoard());
    EXPECT_NEAR(tool->ToolTargetPosition.z, -0.1f - 0.25f, 1e-4f) << "on the board's face, out along its normal";
    // OverBoard aims at (0.2, 0.3) at depth 0, but the ray meets the face 0.1 earlier, at about
    // (0.198, 0.297). The 5e-3 tolerance covers that difference.
    EXPECT_NEAR(tool->ToolTargetPosition.x, 0.2f, 5e-3f);
    EXPECT_TRUE(tool->SnapHit.collider == boardCollider);

    // The custom direction replaces the normal: z stays on the face at -0.1 and the 0.25 offset
    // goes down instead, from about 0.3 to 0.05.
    behaviour->customOffset = true;
    behaviour->customOffsetDirection = {0.0f, -1.0f, 0.0f};
    DragTo(OverBoard());
    EXPECT_NEAR(tool->ToolTargetPosition.z, -0.1f, 1e-4f);
    EXPECT_NEAR(tool->ToolTargetPosition.y, 0.3f - 0.25f, 5e-3f);

    DragTo(BesideBoard());
    EXPECT_TRUE(tool->SnapHit.collider == nullptr) << "a miss stores an empty hit";
    EXPECT_NEAR(tool->ToolTargetPosition.z, -1.0f, 1e-4f);
}

// A ray that passes just beside the board finds it through the sphere-cast fallback, and only then.
TEST_F(InteractionTool, FallsBackToASphereCastNearAnEdge) {
    Boot();
    // The board ends at x = 1, so this point is 0.03 beyond its edge. It is taken at the front
    // face's depth, and the ray spreads outwards from there, so a plain ray misses the whole box.
    const glm::vec2 nearEdge(camera->WorldToScreenPoint({1.03f, 0.0f, -0.1f}));
    Press(nearEdge);
    EXPECT_TRUE(tool->IsOnTarget);
    // Lifting first makes the second press a fresh pick-up under the changed setting.
    Release(nearEdge);
    behaviour->useSphereCast = false;
    Press(nearEdge);
    EXPECT_FALSE(tool->IsOnTarget);
}

TEST_F(InteractionTool, CollectsEveryHitAlongTheRayWhenAsked) {
    // The second board stands behind the first and is larger, so the same ray crosses both, at z =
    // -0.1 and z = 2.9.
    Boot([] {
        Engine::Entity* back = Engine::Entity::Create("Back Board");
        back->GetTransform()->localPosition = {0.0f, 0.0f, 3.0f};
        back->AddComponent<Engine::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    });
    behaviour->getAllInteractionHits = true;
    // Without the sphere cast, the two hits counted below come from the ray alone.
    behaviour->useSphereCast = false;
    Press(OverBoard());
    // An assertion, because the next line indexes both entries. Hits must be ordered nearest
    // first, and the single InteractionHit must be the front board.
    ASSERT_EQ(tool->InteractionHits.size(), 2u);
    EXPECT_LT(tool->InteractionHits[0].distance, tool->InteractionHits[1].distance);
    EXPECT_TRUE(tool->IsOnTarget);
    EXPECT_TRUE(tool->InteractionHit.collider == boardCollider);
}

TEST_F(InteractionTool, DisablingAMovingToolStopsIt) {
    Boot();
    Press(OverBoard());
    // No frame is stepped after this, so the stop and exit events must be raised while the tool is
    // being disabled.
    tool->SetEnabled(false);
    EXPECT_FALSE(tool->IsMoving);
    EXPECT_EQ(counts.stopMoving, 1);
    EXPECT_EQ(counts.exit, 1);
}

}  // namespace

namespace {

TEST(InteractionToolSettings, ShippedAssetsLoadWithTheirDefaults) {
    // The capture exists before the application, so errors logged during start-up count too. A
    // load that logs an error fails the test even if every value comes out right.
    Engine::LogCapture log;
    Engine::Application app;
    auto* behaviour = Tool::InteractionToolBehaviourSettings::GlobalInstance();
    auto* position = Tool::InteractionToolPositionSettings::GlobalInstance();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(behaviour->movingPlane, Tool::MovingPlaneType::Table);
    EXPECT_EQ(behaviour->objectInteraction, Tool::ObjectInteractionType::StayOnMovingPlane);
    EXPECT_FLOAT_EQ(behaviour->interactionStartDelay, 0.5f);
    EXPECT_FLOAT_EQ(behaviour->interactionStopDelay, 1.0f);
    EXPECT_EQ(behaviour->snapLayer, Engine::LayerMasks::Everything);
    EXPECT_EQ(position->TrackAxes(), glm::vec3(1.0f));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
