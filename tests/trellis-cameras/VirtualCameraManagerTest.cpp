/*
 * Checks switching scene cameras by address, from start-up to what the main camera films. The
 * tests boot a small scene, where the start-up manager collects the cameras and disables them,
 * then turn one on by address, by component or through a VirtualCameraRef. Enabled flags change
 * within the call, but the brain picks its camera when it updates, so a Step must come before
 * asking what is live. Duplicate addresses, a manager already in the scene, a destroyed camera and
 * a missing manager are covered too.
 */
#include <algorithm>

#include "CameraFixture.h"
#include "engine/core/Find.h"
#include "Trellis/VirtualCameras/VirtualCameraManager.h"
#include "Trellis/VirtualCameras/VirtualCameraRef.h"

using Marlow::Trellis::VirtualCameras::VirtualCameraManager;
using Marlow::Trellis::VirtualCameras::VirtualCameraRef;

namespace {

class VirtualCameraManagerTest : public CameraFixture {};

// Keeps the order of the given list, so results compare directly with a literal. It reads the
// component's own flag, which is why a camera on an inactive entity can still be listed.
std::vector<std::string> EnabledNames(const std::vector<Engine::VirtualCamera*>& cameras) {
    std::vector<std::string> names;
    for (Engine::VirtualCamera* c : cameras)
        if (c->IsEnabled()) names.push_back(c->GetEntity()->GetName());
    return names;
}

TEST_F(VirtualCameraManagerTest, StartUpCollectsTheSceneCamerasAndSwitchesThemByAddress) {
    Address* a = MakeAddress("A");
    Address* b = MakeAddress("B");
    Address* rig = MakeAddress("Rig");
    Address* nested = MakeAddress("Nested");
    Address* parked = MakeAddress("Parked");
    std::vector<Engine::VirtualCamera*> cameras;
    Boot([&] {
        cameras.push_back(AddCamera("A", 1.0f, 10, a));
        cameras.push_back(AddCamera("B", 2.0f, 10, b));
        Engine::VirtualCamera* rigCamera = AddCamera("Rig", 3.0f, 10, rig);
        cameras.push_back(rigCamera);
        // Parented to the rig's camera and deliberately not added to cameras, which makes Parked
        // index 3 of that list.
        AddCamera("Nested", 4.0f, 10, nested, rigCamera->GetTransform());
        Engine::VirtualCamera* parkedCamera = AddCamera("Parked", 5.0f, 10, parked);
        parkedCamera->GetEntity()->SetActive(false);
        cameras.push_back(parkedCamera);
        // Has the lowest priority, 0, and still films at first because the cameras ranked 10 have
        // been disabled. Later switches win over it by priority, without it being turned off.
        AddCamera("Unaddressed", 6.0f, 0);
    });
    VirtualCameraManager* manager = VirtualCameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetEntity()->Parent()->GetName(), "[PersistentSingletons]");

    std::vector<std::string> collected;
    for (auto* c : manager->AllCameras()) collected.push_back(c->GetEntity()->GetName());
    EXPECT_EQ(collected, (std::vector<std::string>{"A", "B", "Rig", "Parked"}))
        << "inactive entities are collected; a camera inside another camera's rig is left to the rig";
    EXPECT_TRUE(EnabledNames(cameras).empty()) << "every collected camera starts disabled";
    app.Step();
    EXPECT_FLOAT_EQ(CameraX(), 6.0f) << "only the camera without an address is left to film";

    manager->TurnOnCamera(a);
    EXPECT_EQ(EnabledNames(cameras), std::vector<std::string>{"A"});
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[0]);

    VirtualCameraRef toB;
    toB.CameraAddress.Reset(b);
    toB.TurnOn();
    EXPECT_EQ(EnabledNames(cameras), std::vector<std::string>{"B"}) << "B on, A off";
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[1]);
    EXPECT_TRUE(brain->IsBlending()) << "the brain blends from A to B with its default blend";

    // The overload taking the component needs no address lookup; the component sits on the same
    // entity as the engine's camera.
    manager->TurnOnCamera(cameras[3]->GetEntity()->GetComponent<Marlow::Trellis::VirtualCameras::VirtualCamera>());
    EXPECT_EQ(EnabledNames(cameras), std::vector<std::string>{"Parked"}) << "enabled, its entity still inactive";

    Address* nobody = MakeAddress("Nobody");
    manager->TurnOnCamera(nobody);
    EXPECT_TRUE(EnabledNames(cameras).empty()) << "an address no camera carries leaves them all off";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

// A shared address is reported once, during start-up, but does not stop the manager from working:
// switching by that address enables both of its cameras and leaves Third off.
TEST_F(VirtualCameraManagerTest, TwoCamerasWithOneAddressAreReportedAndSwitchTogether) {
    Address* shared = MakeAddress("Shared");
    Address* other = MakeAddress("Other");
    std::vector<Engine::VirtualCamera*> cameras;
    Boot([&] {
        cameras.push_back(AddCamera("First", 1.0f, 10, shared));
        cameras.push_back(AddCamera("Second", 2.0f, 10, shared));
        cameras.push_back(AddCamera("Third", 3.0f, 10, other));
    });
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    // Takes the last entry, so the test relies on nothing being logged after the error during
    // start-up.
    const std::string& message = log.Entries().back().message;
    EXPECT_EQ(message.rfind("!!!", 0), 0u) << message;
    EXPECT_NE(message.find("More than one virtual camera uses the same address"), std::string::npos) << message;
    EXPECT_NE(message.find("First"), std::string::npos) << message;
    EXPECT_NE(message.find("Second"), std::string::npos) << message;

    VirtualCameraManager* manager = VirtualCameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->AllCameras().size(), 3u) << "the list is kept whole all the same";
    manager->TurnOnCamera(shared);
    EXPECT_EQ(EnabledNames(cameras), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(VirtualCameraManagerTest, AManagerInTheFirstSceneTakesPrecedenceAndACameraDestroyedLaterIsSkipped) {
    Address* a = MakeAddress("A");
    Address* b = MakeAddress("B");
    VirtualCameraManager* own = nullptr;
    std::vector<Engine::VirtualCamera*> cameras;
    Boot([&] {
        // Created inside the scene builder, so it already exists when the start-up step looks for
        // a manager, and no persistent one is added.
        own = Engine::Entity::Create("Cameras")->AddComponent<VirtualCameraManager>();
        cameras.push_back(AddCamera("A", 1.0f, 10, a));
        cameras.push_back(AddCamera("B", 2.0f, 10, b));
    });
    EXPECT_EQ(VirtualCameraManager::Instance(), own);
    EXPECT_EQ(Engine::FindEntity("[PersistentSingletons]/[VirtualCameraManager]"), nullptr);
    EXPECT_EQ(own->AllCameras().size(), 2u);

    // The Step lets the destruction take effect. After it cameras[0] no longer points to a live
    // object, so only cameras[1] is used from here on.
    Engine::Object::Destroy(cameras[0]->GetEntity());
    app.Step();
    own->TurnOnCamera(b);
    EXPECT_TRUE(cameras[1]->IsEnabled());
    // Down from two: the destroyed camera has been dropped from the list, not kept as an empty
    // entry.
    EXPECT_EQ(own->AllCameras().size(), 1u);
}

TEST_F(VirtualCameraManagerTest, TurningOnWithoutAManagerIsAnErrorThatChangesNothing) {
    Engine::VirtualCamera* live = nullptr;
    // Registers and boots the scene directly, without the fixture's Boot, so no start-up step
    // creates a manager.
    app.Scenes().Register("Main", [&](Engine::Scene&) { live = AddCamera("Live", 1.0f, 10); });
    app.Boot("Main");
    VirtualCameraRef ref;
    ref.CameraAddress.Reset(MakeAddress("Any"));
    ref.TurnOn();
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "there is no VirtualCameraManager"), 1);
    // The error path returns before disabling anything, so the camera that was filming goes on.
    EXPECT_TRUE(live->IsEnabled());
}

}  // namespace
