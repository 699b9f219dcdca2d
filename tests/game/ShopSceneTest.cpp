// The game's shop scene over a small economy: which models show for what is unlocked, and the unlock
// animation frame by frame through the engine's clock (zoom in, effects, replaced models, growth, pause,
// zoom back, the shop's screen hidden meanwhile).
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Game/Inventory/GleamInventory.h"
#include "Game/Shop/GleamShopSceneController.h"
#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Shop/ShopItem.h"
#include "Trellis/Zoomable/ZoomableManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "tests/trellis-economy/EconomyFixture.h"

namespace {

using Marlow::Trellis::Shop::ShopItem;
using Marlow::Trellis::Shop::ShopItemSceneSetting;
using Marlow::Trellis::Zoomable::ZoomData;

// Takes the item-unlocked report and does nothing with it, so the unlocks in these tests report
// nothing through this override.
class QuietAnalytics : public Marlow::Trellis::Analytics::AnalyticsManager {
public:
    void ReportItemUnlockedEvent(const std::string&) override {}
};

// Adds nothing to the base screen; it gives the controller's ShopUI a screen whose canvas the
// tests can watch going off and on.
class ShopScreen : public Marlow::Plinth::UI::UIScreen {};

// The two camera positions differ on every axis, so a check against one cannot pass while the
// camera rests at the other.
const glm::vec3 Home{0.0f, 0.0f, -10.0f};
const glm::vec3 OnV3{1.0f, 2.0f, -5.0f};

class ShopSceneTest : public EconomyTesting::EconomyFixture {
protected:
    // The durations set the frame counts used below: zoom to 0.5 s, shrink to 0.7 s, growth to 1.0
    // s, wobble to 1.2 s. The return is expected by about 2.5 s, that is 0.5 + 0.2 + 0.3 + 1 +
    // 0.5, so the wobble falls within the pause instead of adding to it. Changing a duration means
    // recounting the frames.
    void SetUp() override {
        EconomyFixture::SetUp();
        for (const char* id : {"V1", "V2", "V3"})
            WriteAsset(std::string("Data/Shop/") + id, std::string(R"({"type": "ShopItem", "UniqueId": ")") + id + "\", \"Cost\": 10}");
        WriteAsset("ShopSceneControllerSettings", R"({"type": "ShopSceneControllerSettings", "itemZoomDuration": 0.5,
            "itemDisappearDuration": 0.2, "itemAppearDuration": 0.3, "itemWobbleDuration": 0.2, "itemZoomPauseDuration": 1})");
    }

    // The unlocks and the scene settings both get their items through this one lookup, so an id
    // means the same asset to both.
    static ShopItem* Item(const std::string& id) { return Engine::Resources::Load<ShopItem>("Data/Shop/" + id).Get(); }

    // V1 shows M1; V2 shows M2 in M1's place; V3 shows M3 (at scale 2) in M2's place, framed from OnV3.
    void Build(const std::vector<std::string>& unlockedBefore) {
        // Created ahead of the first unlock, so that unlock already finds the silent reporter.
        QuietAnalytics::CreateIfDoesntExist<QuietAnalytics>(false);
        GleamInventory::AddInventoryOnSceneIfMissing();
        // Unlocked one by one, before the controller exists: these are the state the scene opens
        // with, not animations, and their order decides which models show.
        for (const std::string& id : unlockedBefore) GleamInventory::Instance()->Unlock(std::vector<ShopItem*>{Item(id)});
        {
            // This scope closes before the zoom manager is created, with the camera already tagged
            // and placed at Home.
            Engine::ConstructionScope scope;
            Engine::Entity* cameraEntity = Engine::Entity::Create("Camera");
            cameraEntity->SetTag("MainCamera");
            cameraEntity->GetTransform()->localPosition = Home;
            camera = cameraEntity->AddComponent<Engine::Camera>();
        }
        Marlow::Trellis::Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
        // Stays open to the end of Build, so the controller has its settings, screen and particles
        // before the scope closes.
        Engine::ConstructionScope scope;
        for (int i = 0; i < 3; ++i) models[i] = Engine::Entity::Create("M" + std::to_string(i + 1));
        // A scale other than 1 lets the tests tell a return to the model's own scale from a reset
        // to 1.
        models[2]->GetTransform()->localScale = glm::vec3(2.0f);
        Engine::Entity* ui = Engine::Entity::CreateUI("Shop UI");
        ui->AddComponent<Engine::UI::Canvas>();
        screen = ui->AddComponent<ShopScreen>();
        Engine::Entity* sceneEntity = Engine::Entity::Create("Shop");
        auto* settings = sceneEntity->AddComponent<Marlow::Trellis::Shop::ShopItemSceneSettings>();
        settings->Set(Item("V1"), {ZoomData({0, 0, -8}, {0, 0, 0}, 0), models[0], {}});
        settings->Set(Item("V2"), {ZoomData({0, 0, -8}, {0, 0, 0}, 0), models[1], {models[0]}});
        settings->Set(Item("V3"), {ZoomData(OnV3, {10, 0, 0}, 40), models[2], {models[1]}});
        particles = Engine::Entity::Create("Sparkles")->AddComponent<Engine::ParticleSystem>();
        // Keeps the particles silent at the start, so that playing later can only come from the
        // unlock.
        particles->playOnAwake = false;
        controller = sceneEntity->AddComponent<GleamShopSceneController>();
        controller->ShopItemSceneSettings = settings;
        controller->ShopUI = screen;
        controller->ItemBoughtParticleSystem = particles;
    }

    bool Shown(int model) const { return models[model]->activeSelf(); }
    glm::vec3 CameraAt() const { return camera->GetTransform()->position(); }

    // Null until Build fills them, and filled anew by each Build. Indices start at 0: models[2] is
    // M3.
    Engine::Entity* models[3] = {};
    Engine::Camera* camera = nullptr;
    ShopScreen* screen = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    GleamShopSceneController* controller = nullptr;
};

TEST_F(ShopSceneTest, TheUnlockedModelsShowAndANewerItemHidesWhatItReplaces) {
    struct Case {
        std::vector<std::string> unlocked;
        bool m1, m2, m3;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{"V1"}, true, false, false},
        {{"V1", "V2"}, false, true, false},
        {{"V2", "V1"}, true, true, false},  // V1 is the newer unlock: applied last, it shows M1 again
        {{"V3"}, false, false, true},
    };
    // Each case wipes the stored preferences and starts a new application before building, so no
    // unlock leaks into the next one. For V1 then V2, V1 shows M1, then V2 shows M2 and hides M1.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.unlocked));
        Engine::Prefs::DeleteAll();
        StartApplication();
        Build(c.unlocked);
        app->Step();
        EXPECT_EQ(Shown(0), c.m1);
        EXPECT_EQ(Shown(1), c.m2);
        EXPECT_EQ(Shown(2), c.m3);
    }
}

TEST_F(ShopSceneTest, AnUnlockZoomsOntoTheNewModelSwapsItInAndZoomsBack) {
    Build({"V1", "V2"});
    app->Step();
    // The screen has to be seen enabled first, or finding it disabled during the animation would
    // prove nothing.
    screen->SetActive(true);
    app->Step();
    ASSERT_TRUE(screen->Canvas->IsEnabled());

    GleamShopSceneController* c = controller;
    GleamInventory::Instance()->Unlock(std::vector<ShopItem*>{Item("V3")});
    // Checked before any step: the pose to return to is taken at the unlock itself, while the
    // camera is still at Home.
    EXPECT_EQ(c->ZoomBeforeBuy().Position, Home);
    app->Step();
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(screen->Canvas->IsEnabled()) << "the shop's screen hides for the animation";
    // The new model is active from the first frame but at scale zero, so nothing of it is seen
    // before it grows.
    EXPECT_EQ(models[2]->GetTransform()->localScale, glm::vec3(0.0f));
    EXPECT_FALSE(particles->isPlaying());

    // The step above already ran one frame, so this reaches frame 31, just past the 0.5 s zoom.
    app->RunFrames(30);  // 0.5 s: at the new model
    EXPECT_TRUE(glm::all(glm::epsilonEqual(CameraAt(), OnV3, 1e-3f)));
    EXPECT_NEAR(camera->fieldOfView, 40.0f, 1e-3f);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(Shown(1)) << "the replaced model is still shrinking";

    app->RunFrames(13);  // past 0.7 s: the replaced model is gone, its scale given back
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(models[1]->GetTransform()->localScale, glm::vec3(1.0f));

    app->RunFrames(15);  // near 1.0 s: grown almost to its own scale
    EXPECT_GT(models[2]->GetTransform()->localScale.x, 1.8f);

    app->RunFrames(15);  // past 1.2 s: the wobble is over and ends at its own scale
    EXPECT_TRUE(glm::all(glm::epsilonEqual(models[2]->GetTransform()->localScale, glm::vec3(2.0f), 1e-4f)));

    app->RunFrames(35);  // in the pause: still on the model
    EXPECT_TRUE(glm::all(glm::epsilonEqual(CameraAt(), OnV3, 1e-3f)));
    EXPECT_FALSE(screen->Canvas->IsEnabled());

    app->RunFrames(45);  // 2.5 s and a little: back home, the screen shown again
    EXPECT_TRUE(glm::all(glm::epsilonEqual(CameraAt(), Home, 1e-3f)));
    EXPECT_EQ(models[2]->GetTransform()->localScale, glm::vec3(2.0f));
    EXPECT_TRUE(screen->Canvas->IsEnabled());
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
}

TEST_F(ShopSceneTest, AnItemTheSceneDoesNotKnowOnlyUpdatesThePoseBeforeTheUnlock) {
    Build({});
    app->Step();
    // Moved away from Home, so the recorded pose must come from where the camera is now and not
    // from where it started.
    camera->GetTransform()->localPosition = {3.0f, 0.0f, -10.0f};
    GleamInventory::Instance()->Unlock(std::vector<Marlow::Trellis::Inventory::IInventoryItem*>{
        Engine::Resources::Load<Marlow::Trellis::Inventory::DisplayableInventoryItem>("Data/Inventory/Items/C").Get()});
    EXPECT_EQ(controller->ZoomBeforeBuy().Position, glm::vec3(3.0f, 0.0f, -10.0f));
    // A full second, twice the zoom's duration: a zoom started by mistake would have moved the
    // camera by then.
    app->RunFrames(60);
    EXPECT_EQ(CameraAt(), glm::vec3(3.0f, 0.0f, -10.0f));
    EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
}

}  // namespace
