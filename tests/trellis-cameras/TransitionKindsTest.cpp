// The transition kinds over engine frames: camera switches and blends on a real brain, the flash, the
// zoom, and lists of them in sequential and parallel drivers.
#include <limits>

#include "CameraFixture.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Find.h"
#include "Trellis/Transitions/FlashEffectTransition.h"
#include "Trellis/Transitions/VirtualCameraBlendTransition.h"
#include "Trellis/Transitions/VirtualCameraTransition.h"
#include "Trellis/Transitions/ZoomableTransition.h"
#include "Trellis/UI/Flash/FlashEffect.h"
#include "Trellis/VirtualCameras/VirtualCameraManager.h"
#include "Trellis/Zoomable/ZoomableManager.h"

using namespace Marlow::Trellis::Transitions;
using Marlow::Trellis::UI::FlashEffect;
using Marlow::Trellis::UI::FlashEffectSettings;
using Marlow::Trellis::Zoomable::ZoomableManager;

namespace {

// The blend transition raises a camera to this value while its entry plays. No int can outrank it,
// so the tests also use it to tell which camera is raised at a given moment.
constexpr int Highest = std::numeric_limits<int>::max();

// Builds one entry of a blend list. The style is linear so that the position follows time evenly:
// halfway through a blend from 0 to 6 the camera is near 3, which the mid-blend check relies on.
VirtualCameraTransitionBlend BlendTo(Engine::VirtualCamera* camera, float seconds) {
    VirtualCameraTransitionBlend blend;
    blend.To.Reset(camera);
    blend.Blend = Engine::BlendDefinition(Engine::BlendStyle::Linear, seconds);
    return blend;
}

class TransitionKindsTest : public CameraFixture {
protected:
    // A FlashEffectSettings asset made here, with these durations.
    FlashEffectSettings* MakeFlashSettings(float in, float stay, float out) {
        // Held by unique_ptr, so a pointer returned earlier stays valid when the vector grows on a
        // later call.
        flashSettings.push_back(std::make_unique<FlashEffectSettings>());
        FlashEffectSettings* s = flashSettings.back().get();
        nlohmann::json json = {{"inDuration", in}, {"stayDuration", stay}, {"outDuration", out}};
        s->Read(Engine::JsonReader(json, "test"));
        return s;
    }
    // Owns the assets until the test ends; callers get plain pointers and must not delete them.
    std::vector<std::unique_ptr<FlashEffectSettings>> flashSettings;
};

// Wide has no address, so start-up leaves it enabled, while the addressed close-up starts disabled
// despite its higher priority. The transition only has to enable the close-up: 10 beats 5, the
// brain starts its own blend, and the routine waits for that blend to finish.
TEST_F(TransitionKindsTest, CameraTransitionWaitsForTheBrainsBlendAndEndsAfterAFrameWithoutOne) {
    Address* close = MakeAddress("Close");
    Engine::VirtualCamera* wide = nullptr;
    Engine::VirtualCamera* closeUp = nullptr;
    Boot([&] {
        wide = AddCamera("Wide", 0.0f, 5);
        closeUp = AddCamera("Close", 8.0f, 10, close);
    });
    app.Step();
    ASSERT_EQ(brain->ActiveVirtualCamera(), wide);

    VirtualCameraTransition transition;
    transition.Camera.CameraAddress.Reset(close);
    // The routine starts inside the following Step, so the frames counted by RunUntilDone are
    // those after the starting one.
    host->StartInNextFrame(transition.GetTransitionRoutine());
    app.Step();
    EXPECT_TRUE(closeUp->IsEnabled());
    const int frames = RunUntilDone();
    EXPECT_NEAR(frames, 1 + FramesOf(0.5f), 1) << "one frame, then the brain's blend of 0.5 s";
    EXPECT_NEAR(CameraX(), 8.0f, 1e-3f) << "the blend has played out";

    // Again while the close-up is live: no blend starts, so the transition ends after one frame.
    host->StartInNextFrame(transition.GetTransitionRoutine());
    // The close-up is enabled and live already, so the brain has nothing to blend. The routine
    // still spends the one frame in which a blend could have begun, then ends.
    app.Step();
    EXPECT_EQ(RunUntilDone(), 1);
}

// With no brain there is no blend to wait for, yet the transition keeps its one-frame wait. It
// does not end at once, unlike the blend list, which ends in its starting frame when the brain is
// missing.
TEST_F(TransitionKindsTest, CameraTransitionWithoutABrainOnTheMainCameraEndsAfterOneFrame) {
    Address* close = MakeAddress("Close");
    Boot([&] { AddCamera("Close", 8.0f, 10, close); }, /*withBrain*/ false);
    VirtualCameraTransition transition;
    transition.Camera.CameraAddress.Reset(close);
    host->Start(transition.GetTransitionRoutine());
    EXPECT_EQ(RunUntilDone(), 1);
}

// Plays two entries back to back and records the state after each frame, then finds the hand-over
// between them in the recording. This shows that each camera is raised only for its own entry and
// that priorities, active state and brain settings all return to their old values.
TEST_F(TransitionKindsTest, BlendListBlendsToEachCameraInTurnAndRestoresPrioritiesBetween) {
    Engine::VirtualCamera* home = nullptr;
    Engine::VirtualCamera* first = nullptr;
    Engine::VirtualCamera* second = nullptr;
    // The priorities 10, 0 and 3 differ so that a value given back to the wrong camera would show.
    // Second starts on an inactive entity, so the transition has to switch it on for its blend and
    // off again afterwards.
    Boot([&] {
        home = AddCamera("Home", 0.0f, 10);
        first = AddCamera("First", 6.0f, 0);
        second = AddCamera("Second", -6.0f, 3);
        second->GetEntity()->SetActive(false);
    });
    app.Step();
    ASSERT_EQ(brain->ActiveVirtualCamera(), home);
    // A copy taken before the transition starts, because playing an entry overwrites the brain's
    // default blend.
    const Engine::BlendDefinition brainBlend = brain->defaultBlend;

    VirtualCameraBlendTransition transition;
    transition.Blends = {BlendTo(first, 0.5f), BlendTo(second, 0.25f)};
    // Start runs the routine up to its first wait, so the raised priority and the changed brain
    // settings can be checked before any frame has passed.
    host->Start(transition.GetTransitionRoutine());
    EXPECT_EQ(first->priority, Highest);
    EXPECT_EQ(brain->updateMethod, Engine::BrainUpdateMethod::ManualUpdate);
    EXPECT_EQ(brain->defaultBlend.time, 0.5f) << "the entry's blend is the brain's while it plays";

    // Frame by frame: where the camera is and whose priority is raised.
    struct Sample {
        float x;
        int firstPriority, secondPriority;
        bool secondActive;
    };
    std::vector<Sample> samples;
    // The limit of 200 samples keeps a routine that never ends from hanging the test; the check on
    // done after the loop then fails instead.
    while (!host->done && samples.size() < 200) {
        app.Step();
        samples.push_back({CameraX(), first->priority, second->priority, second->GetEntity()->activeSelf()});
    }
    ASSERT_TRUE(host->done);

    // The first blend: the first camera holds the highest priority until the camera has reached it.
    std::size_t handOver = 0;
    while (handOver < samples.size() && samples[handOver].firstPriority == Highest) ++handOver;
    // handOver is the index of the first sample in which the first camera is no longer raised.
    // Being above zero means it was raised for at least one frame, and being below the size makes
    // the indexing that follows valid.
    ASSERT_GT(handOver, 0u);
    ASSERT_LT(handOver, samples.size());
    // Samples 0 to handOver - 1 belong to the first blend, so the index is also its length in
    // frames: the blend time plus one, give or take one for rounding.
    EXPECT_NEAR(static_cast<int>(handOver), FramesOf(0.5f) + 1, 1);
    EXPECT_NEAR(samples[handOver].x, 6.0f, 1e-3f) << "reached the first camera in the update that gave it back";
    // Halfway through the linear move from 0 to 6 the camera should be near 3. The bounds 1 and 5
    // leave room for frame rounding but rule out a cut, which would show 0 or 6.
    EXPECT_GT(samples[handOver / 2].x, 1.0f);
    EXPECT_LT(samples[handOver / 2].x, 5.0f) << "blended, not cut";
    // Then the second: its own priority raised and its entity switched on, the first's given back.
    EXPECT_EQ(samples[handOver].firstPriority, 0);
    // Read from the same sample as the first camera's restored 0, so the second entry takes over
    // in the very update that ends the first, with no frame in between where neither camera is
    // raised.
    EXPECT_EQ(samples[handOver].secondPriority, Highest);
    EXPECT_TRUE(samples[handOver].secondActive);
    EXPECT_NEAR(samples.back().x, -6.0f, 1e-3f);
    // The samples from the hand-over to the end are the second blend's, counted by the same rule
    // as the first.
    EXPECT_NEAR(static_cast<int>(samples.size() - handOver), FramesOf(0.25f) + 1, 1);

    // Everything is the scene's again, so the brain goes back to the camera the scene ranks highest.
    EXPECT_EQ(second->priority, 3);
    EXPECT_FALSE(second->GetEntity()->activeSelf());
    EXPECT_EQ(brain->updateMethod, Engine::BrainUpdateMethod::LateUpdate);
    EXPECT_EQ(brain->defaultBlend.time, brainBlend.time);
    EXPECT_EQ(brain->defaultBlend.style, brainBlend.style);
    // The brain chooses its camera when it updates, so the restored priorities show only after
    // another frame. Home wins with 10 against 3 and 0, and the brain blends back to it from -6
    // instead of cutting.
    app.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), home);
    EXPECT_TRUE(brain->IsBlending());
}

// No frame runs between stopping the routine and the checks, so the restoring has to happen as
// part of the stop itself and cannot depend on the routine being resumed.
TEST_F(TransitionKindsTest, ABlendStoppedMidwayStillGivesTheBrainAndTheCameraBack) {
    Engine::VirtualCamera* target = nullptr;
    Boot([&] {
        AddCamera("Home", 0.0f, 10);
        target = AddCamera("Target", 6.0f, 1);
    });
    app.Step();
    VirtualCameraBlendTransition transition;
    transition.Blends = {BlendTo(target, 1.0f)};
    host->Start(transition.GetTransitionRoutine());
    app.RunFrames(10);
    // Makes sure the blend is still in progress. Had it ended by itself, the checks below would
    // pass without testing the stop.
    ASSERT_EQ(brain->updateMethod, Engine::BrainUpdateMethod::ManualUpdate);
    host->StopAllCoroutines();
    EXPECT_EQ(brain->updateMethod, Engine::BrainUpdateMethod::LateUpdate);
    EXPECT_EQ(target->priority, 1);
}

TEST_F(TransitionKindsTest, BlendsWithoutABrainOrWithoutEntriesEndAtOnce) {
    Engine::VirtualCamera* target = nullptr;
    Boot([&] { target = AddCamera("Target", 6.0f, 1); }, /*withBrain*/ false);
    VirtualCameraBlendTransition transition;
    // This run has no brain either, but the single error counted at the end covers both runs, so
    // an empty list ends without reporting the missing brain.
    host->Start(transition.GetTransitionRoutine());
    EXPECT_TRUE(host->done) << "an empty list ends in the frame it starts";

    transition.Blends = {BlendTo(target, 1.0f)};
    host->Start(transition.GetTransitionRoutine());
    EXPECT_TRUE(host->done);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "A camera brain is required for virtual-camera transitions"),
              1);
    EXPECT_EQ(target->priority, 1);
}

// The transition has to find the brain whose camera can see the target's layer. The two culling
// masks share no layer 9, so the side cameras belong to the side brain alone and the main brain
// must be left as it is.
TEST_F(TransitionKindsTest, ABlendToACameraOnlyAnotherBrainFilmsPlaysOnThatBrain) {
    constexpr int SideLayer = 9;
    Engine::VirtualCamera* side = nullptr;
    Engine::CameraBrain* sideBrain = nullptr;
    Engine::Camera* sideCamera = nullptr;
    Boot([&] {
        AddCamera("Home", 0.0f, 10);
        Engine::Entity* entity = Engine::Entity::Create("Side Camera");
        sideCamera = entity->AddComponent<Engine::Camera>();
        // A mask with one bit set, 1 << 9, so this camera sees layer 9 and nothing else.
        sideCamera->cullingMask = 1 << SideLayer;
        sideBrain = entity->AddComponent<Engine::CameraBrain>();
        // Gives the side brain a live camera at 20 to start from, so the transition is a real
        // blend from 20 to 30.
        AddCamera("Side Home", 20.0f, 10)->GetEntity()->SetLayer(SideLayer);
        side = AddCamera("Side Close", 30.0f, 0);
        side->GetEntity()->SetLayer(SideLayer);
    });
    // The complement of the side mask. It is set before the first Step, so the main brain never
    // updates with the side cameras in view.
    camera->cullingMask = ~(1 << SideLayer);
    app.Step();
    VirtualCameraBlendTransition transition;
    transition.Blends = {BlendTo(side, 0.25f)};
    host->Start(transition.GetTransitionRoutine());
    EXPECT_EQ(sideBrain->updateMethod, Engine::BrainUpdateMethod::ManualUpdate);
    EXPECT_EQ(brain->updateMethod, Engine::BrainUpdateMethod::LateUpdate);
    EXPECT_NEAR(RunUntilDone(), FramesOf(0.25f) + 1, 1);
    EXPECT_NEAR(sideCamera->GetTransform()->position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-3f) << "the main camera stayed on its own";
}

// The transition lasts only for the fade-in. Three runs with fade-ins of 0.2, 0.5 and 0.2 seconds
// let the frame count tell which settings were used: the global ones, the override, and the global
// ones again when the override names no asset.
TEST_F(TransitionKindsTest, FlashTransitionEndsAtFullCoverWhileTheFlashHoldsAndFadesOn) {
    Boot(nullptr);
    app.Step();
    FlashEffect* flash = FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);

    FlashEffectTransition own;
    host->Start(own.GetTransitionRoutine());
    EXPECT_NEAR(RunUntilDone(), FramesOf(0.2f) + 1, 1) << "the global settings: 0.2 s to cover";
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_TRUE(flash->canvas->IsEnabled()) << "the hold and the fade-out run after the transition";
    // Long enough for the global settings' hold and fade-out to finish, so the next flash starts
    // from rest.
    app.RunFrames(FramesOf(0.6f));
    EXPECT_FALSE(flash->IsFlashing());

    FlashEffectTransition slow;
    slow.OverrideDefaults = true;
    slow.Settings.Reset(MakeFlashSettings(0.5f, 0.1f, 0.1f));
    host->Start(slow.GetTransitionRoutine());
    EXPECT_NEAR(RunUntilDone(), FramesOf(0.5f) + 1, 1);

    // The slow flash still has 0.1 s of hold and 0.1 s of fade-out to go; 0.5 s covers both before
    // the last run.
    app.RunFrames(FramesOf(0.5f));
    FlashEffectTransition unnamed;
    unnamed.OverrideDefaults = true;  // but no settings: the flash's own, with a warning
    host->Start(unnamed.GetTransitionRoutine());
    EXPECT_NEAR(RunUntilDone(), FramesOf(0.2f) + 1, 1);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "names none"), 1);
}

// The transition only starts the move and leaves after one frame, while the manager carries the
// camera on. The positions are therefore read at points along the 2 s move and not at the
// transition's end.
TEST_F(TransitionKindsTest, ZoomTransitionEndsAfterOneFrameWhileTheCameraGoesOnMoving) {
    Boot(nullptr, /*withBrain*/ false);
    ZoomableManager* zoom = ZoomableManager::Instance();
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(zoom->MainCamera(), camera);

    ZoomableTransition transition;
    transition.HasCustomZoom = true;
    transition.ZoomData = Marlow::Trellis::Zoomable::ZoomData({10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 30.0f);
    transition.Duration = 2.0f;
    host->Start(transition.GetTransitionRoutine());
    EXPECT_EQ(RunUntilDone(), 1);
    const float afterTransition = CameraX();
    EXPECT_LT(afterTransition, 1.0f);
    app.RunFrames(FramesOf(1.0f));
    EXPECT_GT(CameraX(), afterTransition);
    EXPECT_LT(CameraX(), 10.0f) << "still on its way a second later";
    // The second half of the move plus a spare frame, so that rounding in the frame count cannot
    // leave the camera just short of 10.
    app.RunFrames(FramesOf(1.0f) + 1);
    EXPECT_NEAR(CameraX(), 10.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 1e-4f);

    // Without a custom pose it goes back to where the camera was when the manager was made.
    transition.HasCustomZoom = false;
    // ZoomData still holds the pose at 10, so arriving at 0 with a field of view of 60 shows that
    // it is ignored while HasCustomZoom is false.
    transition.Duration = 0.5f;
    host->Start(transition.GetTransitionRoutine());
    EXPECT_EQ(RunUntilDone(), 1);
    app.RunFrames(FramesOf(0.5f) + 1);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-4f);
}

// Each case: the kinds in the list, whether it runs them in turn, and the frame the driver ends in.
struct DriverCase {
    // Becomes part of the generated test's name, so it has to be unique and made of characters
    // googletest accepts there.
    const char* name;
    bool sequential;
    float flashIn;     // seconds to cover
    float blendTime;   // of the camera switch
    // In parallel the longer part decides: with a 0.2 s flash and a 0.5 s blend that is 1 +
    // FramesOf(0.5). In sequence the parts add up: FramesOf(0.2) + 1 for the flash, then 1 +
    // FramesOf(0.5) for the switch.
    int expectedFrames;
};

// Takes the scene helpers and the settings storage from the fixture above and adds only the
// parameter.
class TransitionDriverKindsTest : public TransitionKindsTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(TransitionDriverKindsTest, ADriverOfAFlashAndACameraSwitchEndsWhenItsTransitionsHave) {
    const DriverCase& c = GetParam();
    Address* close = MakeAddress("Close");
    Engine::VirtualCamera* closeUp = nullptr;
    Boot([&] {
        AddCamera("Wide", 0.0f, 5);
        closeUp = AddCamera("Close", 8.0f, 10, close);
    });
    // Replaces the brain's default blend, since a camera switch has no blend time of its own and
    // lasts as long as the brain's.
    brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::Linear, c.blendTime);
    app.Step();

    auto flash = std::make_shared<FlashEffectTransition>();
    flash->OverrideDefaults = true;
    flash->Settings.Reset(MakeFlashSettings(c.flashIn, 0.1f, 0.1f));
    auto switchCamera = std::make_shared<VirtualCameraTransition>();
    switchCamera->Camera.CameraAddress.Reset(close);
    TransitionDriver driver;
    driver.ExecuteSequential = c.sequential;
    driver.Transitions = {flash, switchCamera};

    host->StartInNextFrame(driver.ExecuteTransition(host));
    app.Step();
    // After the starting frame a sequential driver is still waiting for the flash to cover, so the
    // close-up must not be enabled yet.
    EXPECT_EQ(closeUp->IsEnabled(), !c.sequential) << "in parallel both start at once";
    // The tolerance is 2 because the flash and the switch can each be a frame off.
    EXPECT_NEAR(RunUntilDone(), c.expectedFrames, 2);
    EXPECT_NEAR(CameraX(), 8.0f, 1e-3f);
}

// A flash covers one frame after its in-duration; a switch takes one frame, then the blend.
INSTANTIATE_TEST_SUITE_P(
    Modes, TransitionDriverKindsTest,
    ::testing::Values(DriverCase{"ParallelEndsWithTheLaterCamera", false, 0.2f, 0.5f, 1 + FramesOf(0.5f)},
                      DriverCase{"ParallelEndsWithTheLaterFlash", false, 1.0f, 0.25f, FramesOf(1.0f) + 1},
                      DriverCase{"SequentialRunsOneAfterTheOther", true, 0.2f, 0.5f,
                                 FramesOf(0.2f) + 1 + 1 + FramesOf(0.5f)}),
    [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

}  // namespace
