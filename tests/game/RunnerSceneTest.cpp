// The "Runner" scene played as a player plays it: headless, steered by drags through the pointer input,
// through the level flow's phases and on to the next course; the power-up's shield fading thorns; and
// runner level files that do not fit on the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Game/GleamGame.h"
#include "Game/Runner/RunnerFinishPhase.h"
#include "Game/Runner/RunnerLevel.h"
#include "Game/Runner/RunnerLevelController.h"
#include "Game/Runner/RunnerShield.h"
#include "Game/Scenes/RunnerScene.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "Trellis/Levels/PhaseObject.h"
#include "Trellis/Runner/ConstantForwardMovement.h"
#include "Trellis/Runner/Hazard.h"
#include "Trellis/Runner/PlayRunnerPhase.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "tests/support/TempContent.h"

namespace {

using namespace Marlow::Trellis::Runner;
using Settings = Marlow::Trellis::Inventory::InventorySettings;

// Boots the Runner scene for each test on preferences held in memory, and records through
// listeners what the run does: courses set up, places of hazard hits and finished runs. Tests
// steer with Drag and read the records afterwards.
class RunnerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Swapped in before the application exists, so the progress written next is what the game
        // finds when it starts. The backend that was in use is kept for TearDown.
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        // A player well into the game.
        Engine::Prefs::SetInt(Settings::KeyLastCompletedLevelIndex, 6);
        Engine::Prefs::SetInt(Settings::KeyLastCompletedUserViewableLevelNumber, 8);
        app = std::make_unique<Engine::Application>();
        // The drags below are worked out in pixels for this size: 540 is the full width and 270
        // the middle.
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        app->Boot(RunnerSceneName);
        // The scene's objects are looked up after one frame. The listeners come later still, so
        // the set-up of the first course is not recorded and levelsSetUp holds only the courses
        // that follow.
        app->Step();
        flow = RunnerLevelController::Instance();
        runner = Engine::FindObjectOfType<RunnerController>();
        movement = Engine::FindObjectOfType<ConstantForwardMovement>();
        ASSERT_TRUE(flow && runner && movement);
        // Read back after the start instead of reusing 6 and 8, so that the test compares against
        // whatever the game made of them at start-up.
        savedLevel = Engine::Prefs::GetInt(Settings::KeyLastCompletedLevelIndex, -1);
        savedNumber = Engine::Prefs::GetInt(Settings::KeyLastCompletedUserViewableLevelNumber, -1);
        flow->OnLevelSetUp.AddListener([this](int index) { levelsSetUp.push_back(index); });
        // Stores the position and not the pointer, so the record does not depend on the hazard
        // living on.
        runner->OnHazardHit.AddListener([this](Hazard* h) { hits.push_back(h->GetTransform()->position()); });
        runner->OnFinishRun.AddListener([this] { ++finishes; });
    }

    void TearDown() override {
        // The application goes first, so anything it still saves while closing lands in the memory
        // backend and not in the one given back.
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    // A drag of dx pixels across the lower half of the screen, over three frames.
    void Drag(float dx) {
        const glm::vec2 from{270.0f, 300.0f};
        Engine::Input::InjectPointerDown(from);
        // One frame for each pointer event, so the game sees press, move and release separately.
        // Callers that count frames add three for a drag.
        app->Step();
        Engine::Input::InjectPointerMove(from + glm::vec2(dx, 0.0f));
        app->Step();
        Engine::Input::InjectPointerUp(from + glm::vec2(dx, 0.0f));
        app->Step();
    }

    glm::vec3 RunnerAt() const { return runner->GetTransform()->position(); }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    RunnerLevelController* flow = nullptr;
    RunnerController* runner = nullptr;
    ConstantForwardMovement* movement = nullptr;
    std::vector<int> levelsSetUp;
    std::vector<glm::vec3> hits;
    int finishes = 0;
    int savedLevel = -1, savedNumber = -1;  // the game's progress once it has started
};

TEST_F(RunnerSceneTest, SixHundredFramesSteeredByDragsRunThroughTheFlowWithoutAnError) {
    Engine::LogCapture capture;
    float leftmost = 0.0f, rightmost = 0.0f;
    bool sawFinishPhase = false, bannerInFinish = true, bannerOutside = false;
    // The banner is away while running, hence the search with true. The name check below makes
    // sure that the phase object found is the banner.
    auto* bannerObject = Engine::FindObjectOfType<Marlow::Trellis::Levels::PhaseObject>(true);
    ASSERT_TRUE(bannerObject);
    Engine::Entity* banner = bannerObject->GetEntity();
    ASSERT_EQ(banner->GetName(), "Finish Banner");
    // The loop has no step of its own: each turn adds 3 frames for the drag and 27 plain ones, so
    // 600 frames are 20 turns with the side changing every turn.
    for (int frame = 0; frame < 600;) {
        // Weave: every half second a drag towards the other side of the path.
        const float side = (frame / 30) % 2 == 0 ? -1.0f : 1.0f;
        // Turns a wanted sideways distance into pixels, taking a drag across the full 540 as
        // HorizontalMovementSpeed units. With a speed of 4, going from 0 to -1 needs -1 / 4 * 540
        // = -135 pixels. Starting from the current target keeps errors from adding up over the
        // turns.
        Drag((side - movement->TargetHorizontal()) / movement->HorizontalMovementSpeed * 540.0f);
        frame += 3;
        for (int i = 0; i < 27; ++i, ++frame) {
            app->Step();
            leftmost = std::min(leftmost, RunnerAt().x);
            rightmost = std::max(rightmost, RunnerAt().x);
            const bool finishing = dynamic_cast<RunnerFinishPhase*>(flow->GetCurrentPhase()) != nullptr;
            sawFinishPhase = sawFinishPhase || finishing;
            // One flag starts true and falls at the first finish frame without the banner; the
            // other starts false and rises at the first running frame with it. A single wrong
            // frame is therefore enough to fail.
            if (finishing) bannerInFinish = bannerInFinish && banner->activeInHierarchy();
            else bannerOutside = bannerOutside || banner->activeInHierarchy();
        }
    }
    EXPECT_EQ(capture.CountLevel(Engine::LogLevel::Error), 0) << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
    EXPECT_LT(leftmost, -0.5f);
    EXPECT_GT(rightmost, 0.5f);
    EXPECT_TRUE(sawFinishPhase);
    // Each hit is felt, and so is the finish.
    const auto& haptics = app->GetService<Engine::Haptics>();
    // Hits must match exactly, while the finish sets only a lower bound, so other uses of the
    // success preset do not break the test.
    EXPECT_EQ(haptics.PlayCount(Engine::HapticPreset::HeavyImpact), static_cast<int>(hits.size()));
    EXPECT_GE(haptics.PlayCount(Engine::HapticPreset::Success), finishes);
    EXPECT_TRUE(bannerInFinish) << "the finish banner is up for the whole finish phase";
    EXPECT_FALSE(bannerOutside) << "the finish banner is away while running";
    // The next course is set up after the finish, and its run has begun from the start.
    EXPECT_EQ(levelsSetUp, (std::vector<int>{1}));
    EXPECT_TRUE(dynamic_cast<PlayRunnerPhase*>(flow->GetCurrentPhase()));
    EXPECT_EQ(finishes, 1);
    // The runner's z has fallen back, which shows that the second run began from the start and did
    // not carry on from the finish.
    EXPECT_LT(RunnerAt().z, 27.0f);
    // A side scene: the game's saved progress is left as it was.
    EXPECT_GE(savedLevel, 0);
    // The check above rules out -1, the default for a missing key, so equality here cannot come
    // from both reads finding nothing.
    EXPECT_EQ(Engine::Prefs::GetInt(Settings::KeyLastCompletedLevelIndex, -1), savedLevel);
    EXPECT_EQ(Engine::Prefs::GetInt(Settings::KeyLastCompletedUserViewableLevelNumber, -1), savedNumber);
}

TEST_F(RunnerSceneTest, TheStarRaisesAShieldThatFadesTheThornsBehindIt) {
    auto* shield = Engine::FindObjectOfType<RunnerShield>();
    ASSERT_TRUE(shield);
    app->Step();
    Drag(-540.0f);  // all the way left: the star of the first course is there, a thorn ball behind it
    bool raised = false;
    // Runs until the runner is past the thorn ball at z = 21, or for 600 frames at most if it
    // never gets there.
    for (int frame = 0; frame < 600 && RunnerAt().z < 24.0f; ++frame) {
        app->Step();
        raised = raised || shield->IsUp();
    }
    ASSERT_TRUE(raised);
    // The thorn ball at (-1.2, 21) was faded, not hit: its trigger is off.
    bool faded = false;
    // Looks the ball up by its place, with a small tolerance for floats. If no hazard stands
    // there, faded stays false and the test fails.
    for (auto* hazard : Engine::FindObjectsOfType<Hazard>()) {
        const glm::vec3 p = hazard->GetTransform()->position();
        if (std::abs(p.x + 1.2f) < 0.01f && std::abs(p.z - 21.0f) < 0.01f)
            faded = !hazard->GetComponent<Engine::BoxCollider>()->IsEnabled();
    }
    EXPECT_TRUE(faded);
    for (const glm::vec3& hit : hits) EXPECT_LT(hit.z, 17.0f) << "a thorn ball was hit under the shield";
    // The shield lasts its time, then drops.
    for (int frame = 0; frame < 60 * 5; ++frame) app->Step();
    EXPECT_FALSE(shield->IsUp());
}

TEST(RunnerLevelFile, APlaceOffThePathOrABadLengthFailsTheFileNamingTheField) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each case pairs a file with text its error must contain. Places are numbered from 0, so
    // "/Hazards/1" is the second hazard, the one at 2.5 across. The value 1.5e40 is beyond what a
    // float can hold, which ends near 3.4e38.
    const Case cases[] = {
        {R"({"type": "RunnerLevel", "PathLength": 0})", "PathLength"},
        {R"({"type": "RunnerLevel", "PathLength": 500})", "must be from 1 to 100"},
        {R"({"type": "RunnerLevel", "PathLength": 3, "Hazards": [[0, 4], [2.5, 4]]})", "/Hazards/1"},
        {R"({"type": "RunnerLevel", "PathLength": 3, "PowerUps": [[0, 9]]})", "/PowerUps/0"},
        {R"({"type": "RunnerLevel", "PathLength": 3, "PowerUps": [[0, -1]]})", "is off the path"},
        {R"({"type": "RunnerLevel", "PathLength": 3, "PowerUps": [[0, 1.5e40]]})", "PowerUps"},
    };
    Engine::Log::SetEchoToStderr(false);
    std::string many = "[0, 1]";
    // One place is there already and the loop adds MaxObjects more, so the list is exactly one
    // over the limit.
    for (int i = 1; i <= RunnerLevel::MaxObjects; ++i) many += ", [0, 1]";
    const std::string tooMany = R"({"type": "RunnerLevel", "PathLength": 3, "Hazards": [)" + many + "]}";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The case keeps only a pointer into tooMany, so that string must stay alive and unchanged
    // until the loop is done.
    all.push_back({tooMany.c_str(), "more than 400 hazards and power-ups"});
    for (const Case& c : all) {
        // Cut to 80 characters because the oversized file would flood the failure message.
        SCOPED_TRACE(std::string(c.json).substr(0, 80));
        Engine::Application app;
        RegisterRunnerLevelType();
        TempContent content;
        content.WriteAsset("Data/Runner/Levels/Bad", c.json);
        Engine::Resources::SetContentRoot(content.Root());
        // Starts after the set-up, so only the load itself is counted. The two counts of 1 below
        // ask for a single error naming the problem and a single one naming the file.
        Engine::LogCapture capture;
        EXPECT_FALSE(Engine::Resources::Load<RunnerLevel>("Data/Runner/Levels/Bad"));
        EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, c.problem), 1);
        EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "Bad"), 1);
    }
}

}  // namespace
