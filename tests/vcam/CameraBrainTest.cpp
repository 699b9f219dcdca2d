/*
 * Checks how a brain picks among virtual cameras and moves a real camera to match. Each test
 * creates virtual cameras, changes a priority, enabled state, layer or target, and then steps the
 * application so that the brain can react. Results are read back from the brain and from the real
 * camera's transform and field of view. Time advances 1/60 s a frame, and the update that starts a
 * blend adds no time, so a blend of one second needs 1 + 60 updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

using namespace Engine;

namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    // The fixture's members are constructed before SetUp runs, so the application already exists
    // when the first entity is created.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Entity* e = Entity::Create("Main Camera");
        camera = e->AddComponent<Camera>();
        brain = e->AddComponent<CameraBrain>();
        // With a linear blend of one second the weight equals the seconds elapsed, which lets the
        // tests work out expected positions by hand.
        brain->defaultBlend = BlendDefinition(BlendStyle::Linear, 1.0f);
    }
    // Creation order matters to callers: between equal priorities the camera enabled last wins.
    // Priority and lens are set after the component is added, but before any step lets a brain see
    // them.
    VirtualCamera* MakeVcam(const std::string& name, int priority, glm::vec3 position, float fov = 60.0f) {
        Entity* e = Entity::Create(name);
        e->GetTransform()->SetPosition(position);
        auto* v = e->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    float CameraX() const { return camera->GetTransform()->position().x; }

    Application app;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// Nothing was live before, so there is no pose to blend from and the one-second default blend is
// not used: position and field of view match after a single step.
TEST_F(CameraBrainTest, TheFirstLiveCameraIsCutTo) {
    MakeVcam("Low", 5, {-3, 0, 0});
    VirtualCamera* high = MakeVcam("High", 10, {4, 1, 2}, 40.0f);
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->GetTransform()->position(), glm::vec3(4, 1, 2));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, RaisingAPriorityBlendsOverTheBlendTime) {
    VirtualCamera* a = MakeVcam("A", 10, {0, 0, 0}, 60.0f);
    VirtualCamera* b = MakeVcam("B", 0, {6, 0, 0}, 30.0f);
    app.Step();
    ASSERT_EQ(brain->ActiveVirtualCamera(), a);

    b->priority = 20;
    app.Step();  // the blend starts; it does not advance in its first update
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    ASSERT_TRUE(brain->IsBlending());
    const CameraBlend* blend = brain->ActiveBlend();
    // Fatal on purpose, since the lines below dereference the pointer.
    ASSERT_NE(blend, nullptr);
    EXPECT_FLOAT_EQ(blend->duration, 1.0f);
    EXPECT_FLOAT_EQ(blend->timeInBlend, 0.0f);
    EXPECT_EQ(blend->from.Get(), a);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);

    // 15 updates of 1/60 s give a weight of 0.25: x = 0 + 6 * 0.25 = 1.5, and the field of view =
    // 60 + (30 - 60) * 0.25 = 52.5.
    app.RunFrames(15);  // a quarter of a second
    EXPECT_NEAR(brain->ActiveBlend()->timeInBlend, 0.25f, 1e-4f);
    EXPECT_NEAR(CameraX(), 1.5f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 52.5f, 1e-3f);
    EXPECT_TRUE(brain->IsLive(a)) << "the outgoing camera is live while blended from";

    // 15 + 44 = 59 updates, one short of the full second, so the blend must still be running here.
    app.RunFrames(44);
    EXPECT_TRUE(brain->IsBlending());
    app.RunFrames(1);  // 60 updates of 1/60 s
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(CameraX(), 6.0f);
    EXPECT_FALSE(brain->IsLive(a));
}

TEST_F(CameraBrainTest, BlendStylesShapeTheWeight) {
    struct Case {
        BlendStyle style;
        float at25, at50;
    };
    // The expected values fit t for Linear, 3t² - 2t³ for EaseInOut, t² for EaseIn and 1 - (1 -
    // t)² for EaseOut. At t = 0.25, EaseInOut gives 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {BlendStyle::Linear, 0.25f, 0.5f},
        {BlendStyle::EaseInOut, 0.15625f, 0.5f},
        {BlendStyle::EaseIn, 0.0625f, 0.25f},
        {BlendStyle::EaseOut, 0.4375f, 0.75f},
    };
    for (const auto& c : cases) {
        BlendDefinition d(c.style, 1.0f);
        EXPECT_NEAR(d.Weight(0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(d.Weight(0.5f), c.at50, 1e-5f);
        EXPECT_FLOAT_EQ(d.Weight(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Weight(1.0f), 1.0f);
    }
    BlendDefinition custom(BlendStyle::Custom, 1.0f);
    // Weights run straight between keys: 0.25 is half way to the middle key, giving 0.45, and 0.75
    // is half way from 0.9 to 1, giving 0.95.
    custom.customCurve = {{0, 0}, {0.5f, 0.9f}, {1, 1}};
    EXPECT_NEAR(custom.Weight(0.25f), 0.45f, 1e-5f);
    EXPECT_NEAR(custom.Weight(0.75f), 0.95f, 1e-5f);
}

TEST_F(CameraBrainTest, CustomBlendsOverrideTheDefaultPerPair) {
    VirtualCamera* a = MakeVcam("Default", 10, {0, 0, 0});
    VirtualCamera* b = MakeVcam("Zoomed", 0, {1, 0, 0});
    VirtualCamera* c = MakeVcam("Tally", 0, {2, 0, 0});
    // Entries match by camera name and by direction: the first covers Default to Zoomed but not
    // the way back, which falls through to the default.
    brain->customBlends = {
        {"Default", "Zoomed", BlendDefinition(BlendStyle::Cut, 0.0f)},
        {CameraBrain::AnyCamera, "Tally", BlendDefinition(BlendStyle::Linear, 0.5f)},
    };
    EXPECT_TRUE(brain->LookupBlend(a, b).IsCut());
    EXPECT_FLOAT_EQ(brain->LookupBlend(b, c).time, 0.5f);
    EXPECT_FLOAT_EQ(brain->LookupBlend(b, a).time, 1.0f) << "no match: the default";
    app.Step();

    b->priority = 20;
    app.Step();
    EXPECT_FALSE(brain->IsBlending()) << "a cut";
    EXPECT_FLOAT_EQ(CameraX(), 1.0f);

    c->priority = 30;
    app.Step();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration, 0.5f);
}

TEST_F(CameraBrainTest, ManualUpdateIsTheOnlyThingThatMovesAManualBrain) {
    VirtualCamera* a = MakeVcam("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVcam("B", 0, {6, 0, 0});
    app.Step();
    // Switched only after a normal step has made A live, so the manual update below has a camera
    // to blend from.
    brain->updateMethod = BrainUpdateMethod::ManualUpdate;
    b->priority = 20;
    app.RunFrames(5);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "frames alone do not update a manual brain";

    brain->ManualUpdate();  // starts the blend
    EXPECT_TRUE(brain->IsBlending());
    int updates = 0;
    // The cap ends the loop if the blend never finishes; the count check below then fails instead
    // of the test hanging.
    while (brain->IsBlending() && updates < 1000) {
        app.Step();
        brain->ManualUpdate();
        ++updates;
    }
    EXPECT_EQ(updates, 60) << "one second of 1/60 s manual updates";
    EXPECT_FLOAT_EQ(CameraX(), 6.0f);
}

TEST_F(CameraBrainTest, ANewBlendDuringABlendStartsFromWhereTheCameraIs) {
    MakeVcam("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVcam("B", 0, {6, 0, 0});
    VirtualCamera* c = MakeVcam("C", 0, {0, 6, 0});
    app.Step();
    b->priority = 20;
    // One frame starts the blend and 30 advance it by half a second, so x = 6 * 0.5 = 3.
    app.RunFrames(31);  // half way: x = 3
    ASSERT_NEAR(CameraX(), 3.0f, 1e-3f);
    c->priority = 30;
    app.Step();
    const CameraBlend* blend = brain->ActiveBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->from.Get(), nullptr) << "a snapshot, not a camera";
    EXPECT_NEAR(blend->fromPose.position.x, 3.0f, 1e-3f);
    EXPECT_EQ(blend->to.Get(), c);
    // Half way again, measured from the snapshot (3, 0, 0) to C at (0, 6, 0): x = 3 * 0.5 = 1.5
    // and y = 6 * 0.5 = 3.
    app.RunFrames(30);
    EXPECT_NEAR(CameraX(), 1.5f, 1e-3f);
    EXPECT_NEAR(camera->GetTransform()->position().y, 3.0f, 1e-3f);
}

TEST_F(CameraBrainTest, DisablingEveryCameraLeavesTheCameraWhereItIsUntilOneReturns) {
    VirtualCamera* a = MakeVcam("A", 10, {2, 0, 0});
    VirtualCamera* b = MakeVcam("B", 10, {8, 0, 0});
    std::vector<std::string> changes;
    // Either pointer can be null, when the brain goes to or comes from having no live camera.
    brain->OnCameraActivated.AddListener([&](VirtualCamera* in, VirtualCamera* out) {
        changes.push_back((in ? in->GetName() : std::string("none")) + "<-" + (out ? out->GetName() : std::string("none")));
    });
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "equal priorities: the latest enabled";
    // Covers both ways for a camera to drop out: its component disabled, or its whole entity
    // inactive.
    a->SetEnabled(false);
    b->GetEntity()->SetActive(false);
    app.RunFrames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(CameraX(), 8.0f);
    a->SetEnabled(true);
    app.Step();
    EXPECT_TRUE(brain->IsBlending()) << "blends in with the default blend from where the camera stands";
    app.RunFrames(60);
    EXPECT_FLOAT_EQ(CameraX(), 2.0f);
    // The exact list also proves that the event fires once per change, and not again on the empty
    // frames or while a blend runs.
    EXPECT_EQ(changes, (std::vector<std::string>{"B<-none", "none<-B", "A<-none"}));
}

TEST_F(CameraBrainTest, EachBrainPicksFromTheLayersItsCameraFilms) {
    constexpr int GirlLayer = 8;
    Entity* girlCam = Entity::Create("Girl Camera");
    auto* girlCamera = girlCam->AddComponent<Camera>();
    girlCamera->cullingMask = 1 << GirlLayer;
    auto* girlBrain = girlCam->AddComponent<CameraBrain>();
    // The two masks are complements, so no layer is filmed by both cameras. Both virtual cameras
    // have priority 10, so only the layer can decide which brain takes which.
    camera->cullingMask = ~(1 << GirlLayer);

    VirtualCamera* board = MakeVcam("GameDefaultCamera", 10, {1, 0, 0});
    VirtualCamera* girl = MakeVcam("GirlDefaultCamera", 10, {-1, 0, 0});
    girl->GetEntity()->SetLayer(GirlLayer);
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), board);
    EXPECT_EQ(girlBrain->ActiveVirtualCamera(), girl);
    EXPECT_FLOAT_EQ(girlCamera->GetTransform()->position().x, -1.0f);
}

TEST_F(CameraBrainTest, ARigFilmsThroughItsBestChildAndChildrenAreNotPickedAlone) {
    VirtualCamera* rig = MakeVcam("Rig", 10, {0, 0, 0});
    Entity* wide = Entity::Create("Wide", rig->GetTransform());
    wide->GetTransform()->SetPosition({0, 0, -10});
    auto* wideCam = wide->AddComponent<VirtualCamera>();
    wideCam->priority = 1;
    Entity* close = Entity::Create("Close", rig->GetTransform());
    close->GetTransform()->SetPosition({0, 0, -2});
    auto* closeCam = close->AddComponent<VirtualCamera>();
    closeCam->priority = 100;  // outranks the rig, but belongs to it
    EXPECT_EQ(closeCam->ParentCamera(), rig);
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), rig);
    // The pose comes from Close even though the brain reports the rig as active.
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().z, -2.0f);
    // Wide takes over within one step, with no one-second blend by the brain, because the active
    // camera is still the rig.
    closeCam->SetEnabled(false);
    app.Step();
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().z, -10.0f);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargets) {
    Entity* target = Entity::Create("Girl");
    target->GetTransform()->SetPosition({5, 0, 10});
    VirtualCamera* v = MakeVcam("Follow", 10, {0, 0, 0});
    v->follow = target->GetTransform();
    // The offset is added to the target's position: (5, 0, 10) + (0, 0, -10) = (5, 0, 0). From
    // there the target lies straight along +z, hence the forward check.
    v->followOffset = {0, 0, -10};
    v->lookAt = target->GetTransform();
    app.Step();
    EXPECT_EQ(camera->GetTransform()->position(), glm::vec3(5, 0, 0));
    glm::vec3 f = camera->GetTransform()->forward();
    EXPECT_NEAR(f.z, 1.0f, 1e-5f);
    // The new position is reached in a single step, so following adds no lag here.
    target->GetTransform()->SetPosition({7, 0, 10});
    app.Step();
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().x, 7.0f);
}

}  // namespace
