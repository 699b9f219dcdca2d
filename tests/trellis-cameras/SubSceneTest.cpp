// Sub-scenes: a group of entities shown on entry (lights, transitions, then its camera) and hidden on exit,
// also from a scene loaded additively and unloaded again.
#include "CameraFixture.h"
#include "engine/core/Find.h"
#include "engine/render/Light.h"
#include "Trellis/SubScene/SubScene.h"
#include "Trellis/VirtualCameras/VirtualCameraManager.h"

namespace {

using Marlow::Trellis::SubScene::SubScene;

// A transition that lasts a few frames and notes when it runs.
class NotedTransition : public Marlow::Trellis::Transitions::ITransition {
public:
    // The journal is held by reference and must outlive every run of the routine.
    NotedTransition(int frames, std::vector<std::string>& journal) : frames(frames), journal(journal) {}
    // Each NextFrame suspends the routine once, so with frames at 3 the end is noted three
    // resumptions after the start. With 0 both notes would fall in the same step.
    Engine::Routine GetTransitionRoutine() override {
        journal.push_back("transition starts");
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        journal.push_back("transition ends");
    }
    int frames;
    std::vector<std::string>& journal;
};

// Writes its hooks into the same journal as the transition, so one list shows the order of both. A
// null journal keeps the room silent.
class Room : public SubScene {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void OnEnter() override {
        if (journal) journal->push_back("entered");
    }
    void OnExit() override {
        if (journal) journal->push_back("left");
    }
};

// The room: a holder with a prop and a light, and a camera of its own when given an address.
Room* BuildRoom(std::vector<std::string>& journal, Address* cameraAddress) {
    // The Room component sits on the root, outside the holder that gets hidden, so hiding the
    // content does not deactivate the component itself.
    Engine::Entity* root = Engine::Entity::Create("Room");
    auto* room = root->AddComponent<Room>();
    Engine::Entity* holder = Engine::Entity::Create("Room Content", root->GetTransform());
    Engine::Entity::Create("Armchair", holder->GetTransform());
    auto* light = Engine::Entity::Create("Lamp", holder->GetTransform())->AddComponent<Engine::Light>();
    // Starts off, so a lit lamp later on can only come from entering the room.
    light->SetEnabled(false);
    room->subSceneHolder.Reset(holder);
    room->useCustomLights = true;
    room->lights.emplace_back(light);
    room->journal = &journal;
    room->transitionDriver.Transitions.push_back(std::make_shared<NotedTransition>(3, journal));
    // With a null address the room gets no camera of its own, and entering it should leave the
    // live camera alone.
    if (cameraAddress) {
        room->useCustomCamera = true;
        room->subSceneCamera.CameraAddress.Reset(cameraAddress);
    }
    return room;
}

class SubSceneTest : public CameraFixture {
protected:
    // Finds the lamp by the name BuildRoom gives it, so the two must change together. The room
    // must still exist.
    Engine::Light* LampOf(Room* room) {
        return room->subSceneHolder->FindChild("Lamp")->GetComponent<Engine::Light>();
    }
    std::vector<std::string> journal;
};

TEST_F(SubSceneTest, EnteringShowsTheRoomAndItsLightsRunsItsTransitionsThenTurnsOnItsCamera) {
    Address* salon = MakeAddress("Salon");
    Address* close = MakeAddress("Room Close-up");
    Room* room = nullptr;
    Engine::VirtualCamera* salonCamera = nullptr;
    Engine::VirtualCamera* roomCamera = nullptr;
    // The locals are captured by reference and filled in when the scene is built, so they are null
    // until then.
    Boot([&] {
        salonCamera = AddCamera("Salon", 0.0f, 10, salon);
        roomCamera = AddCamera("Room Close-up", 9.0f, 10, close);
        room = BuildRoom(journal, close);
    });
    // Both cameras have priority 10, so priority does not choose between them; the salon is turned
    // on explicitly to have a known camera to switch away from.
    Marlow::Trellis::VirtualCameras::VirtualCameraManager::Instance()->TurnOnCamera(salon);
    app.Step();
    EXPECT_FALSE(room->subSceneHolder->activeSelf()) << "hidden from the start";

    // Start runs the routine up to its first wait without a frame step. The holder and lamp are
    // therefore checked while the transition is still at its first NextFrame, before the camera's
    // turn.
    host->Start(room->EnterSubScene());
    EXPECT_TRUE(room->subSceneHolder->activeSelf());
    EXPECT_TRUE(LampOf(room)->IsEnabled());
    EXPECT_FALSE(roomCamera->IsEnabled()) << "the camera waits for the transitions";
    RunUntilDone();
    EXPECT_EQ(journal, (std::vector<std::string>{"transition starts", "transition ends", "entered"}));
    EXPECT_TRUE(roomCamera->IsEnabled());
    EXPECT_FALSE(salonCamera->IsEnabled());

    // Emptied so that the check below sees only what leaving adds.
    journal.clear();
    host->Start(room->ExitSubScene());
    // No Step comes between Start and this check, so any wait inside ExitSubScene would leave done
    // false.
    EXPECT_TRUE(host->done) << "leaving is done in its first step";
    EXPECT_FALSE(room->subSceneHolder->activeSelf());
    EXPECT_FALSE(LampOf(room)->IsEnabled());
    EXPECT_EQ(journal, std::vector<std::string>{"left"}) << "no transitions on the way out";
    EXPECT_TRUE(roomCamera->IsEnabled()) << "the previous camera is not brought back";
}

TEST_F(SubSceneTest, ARoomLoadedAdditivelyIsEnteredAndLeftAndUnloadedTwice) {
    Engine::VirtualCamera* salonCamera = nullptr;
    Boot([&] { salonCamera = AddCamera("Salon", 0.0f, 10); });
    // The builder runs anew for each load, so each round gets a fresh Room that writes to the same
    // journal.
    app.Scenes().Register("Room", [this](Engine::Scene&) { BuildRoom(journal, nullptr); });
    app.Step();
    ASSERT_NEAR(CameraX(), 0.0f, 1e-4f);

    // The second round shows that unloading leaves nothing behind that would hinder loading the
    // same scene again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        journal.clear();
        auto load = app.Scenes().LoadSceneAsync("Room", Engine::LoadSceneMode::Additive);
        app.Step();
        ASSERT_TRUE(load->isDone);
        // Looked up again in each round, because the Room of the round before went away with its
        // scene.
        Room* room = Engine::FindObjectOfType<Room>();
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(room->subSceneHolder->activeSelf());

        host->Start(room->EnterSubScene());
        RunUntilDone();
        EXPECT_TRUE(room->subSceneHolder->activeSelf());
        EXPECT_TRUE(LampOf(room)->IsEnabled());
        EXPECT_EQ(brain->ActiveVirtualCamera(), salonCamera) << "no camera of its own: the live one stays";

        host->Start(room->ExitSubScene());
        EXPECT_FALSE(room->subSceneHolder->activeSelf());
        EXPECT_FALSE(LampOf(room)->IsEnabled());
        EXPECT_EQ(journal, (std::vector<std::string>{"transition starts", "transition ends", "entered", "left"}));

        auto unload = app.Scenes().UnloadSceneAsync("Room");
        app.Step();
        ASSERT_TRUE(unload->isDone);
        EXPECT_EQ(Engine::FindObjectOfType<Room>(true), nullptr);
        EXPECT_EQ(Engine::FindEntity("Room"), nullptr);
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(SubSceneTest, ARoomDestroyedWhileItsTransitionsRunIsNotTouchedAfterwards) {
    Room* room = nullptr;
    Boot([&] { room = BuildRoom(journal, nullptr); });
    // This host has an entity of its own, so destroying the room does not stop the routine that is
    // waiting on it.
    TransitionHost* outside = Engine::Entity::Create("Outside")->AddComponent<TransitionHost>();
    app.Step();
    room->transitionDriver.ExecuteSequential = true;  // run inside the outside routine, not on the room
    outside->Start(room->EnterSubScene());
    // One step into a three-frame transition, so the room is destroyed while the routine is still
    // suspended inside it.
    app.Step();
    Engine::Object::Destroy(room->GetEntity());
    // Five frames are more than the transition has left, so the routine has time to resume after
    // the room is gone.
    app.RunFrames(5);
    EXPECT_TRUE(outside->done);
    // The transition runs to its end, but "entered" is missing: the resumed routine must notice
    // that the room is gone and not call its hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"transition starts", "transition ends"}));
}

}  // namespace
