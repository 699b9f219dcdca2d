// Where each member of the flash family gets its parts: the start-up FlashEffect builds its overlay,
// a scene-placed one keeps what it was given, and a FlashEffectFix says which part it lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "FlashTestScene.h"
#include "Game/Effects/FlashEffectFix.h"
#include "Trellis/UI/Flash/FlashEffect.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"
#include "Trellis/UI/Flash/FlashStartup.h"

using Marlow::Trellis::UI::FlashEffect;
using Marlow::Trellis::UI::FlashEffectSettings;
using Marlow::Trellis::UI::RegisterFlashStartup;

namespace {

// Fixture that starts with an application and no scene. Tests about start-up register their scenes
// and the start-up step before calling Boot; the others build their component directly.
class FlashEffectTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    // A root UI entity of the scene being built, with a canvas and a scaler.
    static Engine::UI::CanvasScaler* AddScaledCanvas(const std::string& name, glm::vec2 referenceResolution) {
        Engine::Entity* root = Engine::Entity::CreateUI(name);
        // The overlay copies this canvas, so the order given here must differ from the 32767 that
        // the copy ends up with, or the raise could not be told from a plain copy.
        root->AddComponent<Engine::UI::Canvas>()->sortingOrder = 7;
        auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
        scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = referenceResolution;
        scaler->screenMatchMode = Engine::UI::CanvasScaler::ScreenMatchMode::Expand;
        scaler->matchWidthOrHeight = 1.0f;
        return scaler;
    }

    // Waits for the flash to cover the screen; the frames it took.
    int FramesToCover(FlashEffect& flash) {
        // The limit keeps a flash that never covers from hanging the test. If no flash is fading
        // in, the result is 0, which also fails the callers' checks.
        int frames = 0;
        while (flash.IsFlashingIn() && frames < 100) {
            app.Step();
            ++frames;
        }
        return frames;
    }

    Engine::Application app;
};

TEST_F(FlashEffectTest, StartUpBuildsAPersistentOverlayCopiedFromTheFirstRootWithACanvasScaler) {
    app.Scenes().Register("Main", [](Engine::Scene& scene) {
        // World is a root without a scaler and has to be passed over. The two canvases after it
        // differ in resolution, which tells which of them was copied.
        Engine::Entity::Create("World", &scene);
        AddScaledCanvas("UI", {1080, 1920});
        AddScaledCanvas("Other UI", {320, 480});
    });
    app.Scenes().Register("Next", [](Engine::Scene&) {});
    RegisterFlashStartup(app);
    app.Boot("Main");

    FlashEffect* flash = FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);
    // The overlay's entity hangs under a shared holder rather than in the scene, and it is this
    // holder that the later scene change must leave in place.
    Engine::Entity* holder = flash->GetEntity()->Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetName(), "[PersistentSingletons]");
    EXPECT_EQ(flash->GetEntity()->GetName(), "[FlashEffect]");
    EXPECT_EQ(flash->settings.Get(), FlashEffectSettings::GlobalInstance());

    Engine::Entity* canvasEntity = flash->GetEntity()->FindChild("Canvas");
    ASSERT_NE(canvasEntity, nullptr);
    EXPECT_EQ(flash->canvas.Get(), canvasEntity->GetComponent<Engine::UI::Canvas>());
    EXPECT_EQ(flash->canvas->sortingOrder, 32767) << "copied, then raised above every canvas";
    auto* scaler = canvasEntity->GetComponent<Engine::UI::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920)) << "from the first root with a scaler";
    EXPECT_EQ(scaler->screenMatchMode, Engine::UI::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);

    Engine::Entity* imageEntity = canvasEntity->FindChild("Flash Effect");
    ASSERT_NE(imageEntity, nullptr);
    EXPECT_EQ(flash->flashEffectImage.Get(), imageEntity->GetComponent<Engine::UI::Image>());
    EXPECT_NE(imageEntity->GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_FALSE(flash->flashEffectImage->raycastTarget) << "taps under a fading flash reach the game";
    const Engine::RectTransform* rect = imageEntity->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    // Anchors at opposite corners of the parent with no extra size make the image match its canvas
    // at any resolution.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 0));

    // The overlay is hidden by the component's first frame, so it is looked at only after one
    // step.
    app.Step();
    EXPECT_FALSE(flash->canvas->IsEnabled());

    // It survives the change of scene and still flashes.
    app.Scenes().LoadScene("Next");
    app.Step();
    // The same pointer is expected: an overlay rebuilt for the new scene would be another object.
    ASSERT_EQ(FlashEffect::Instance(), flash);
    flash->Flash();
    EXPECT_NEAR(FramesToCover(*flash), FramesOf(0.2f), 1);
    // Full cover is followed by a hold, so the canvas must still be on when the fade-in ends.
    EXPECT_TRUE(flash->canvas->IsEnabled());
}

TEST_F(FlashEffectTest, AFirstSceneWithoutACanvasScalerStillGetsAnOverlayThatFlashes) {
    // This scene has no canvas at all, so there are no scaler values to copy and the overlay has
    // to work without them.
    app.Scenes().Register("Main", [](Engine::Scene& scene) { Engine::Entity::Create("World", &scene); });
    RegisterFlashStartup(app);
    app.Boot("Main");
    FlashEffect* flash = FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->canvas);
    ASSERT_TRUE(flash->flashEffectImage);
    app.Step();
    flash->Flash();
    EXPECT_NEAR(FramesToCover(*flash), FramesOf(0.2f), 1);
    // Full alpha shows that the fade-in really ran to its end, not merely that the waiting loop
    // stopped.
    EXPECT_FLOAT_EQ(flash->flashEffectImage->color.a, 1.0f);
}

TEST_F(FlashEffectTest, OneInTheFirstSceneTakesPrecedenceAndKeepsTheCanvasItWasGiven) {
    FlashEffect* own = nullptr;
    Engine::UI::Canvas* ownCanvas = nullptr;
    // The builder runs during Boot and fills both pointers by reference, so they are null until
    // Boot returns.
    app.Scenes().Register("Main", [&](Engine::Scene& scene) {
        Engine::Entity* ui = Engine::Entity::CreateUI("Overlay");
        ownCanvas = ui->AddComponent<Engine::UI::Canvas>();
        own = Engine::Entity::Create("Flash", &scene)->AddComponent<FlashEffect>();
        // Assigned while the scene is still being built, so the component already has its canvas
        // when it wakes and has no reason to build one.
        own->canvas = ownCanvas;
    });
    RegisterFlashStartup(app);
    app.Boot("Main");
    EXPECT_EQ(FlashEffect::Instance(), own);
    EXPECT_EQ(Engine::FindEntity("[PersistentSingletons]"), nullptr) << "nothing created at start-up";
    EXPECT_EQ(own->canvas.Get(), ownCanvas);
    EXPECT_EQ(own->GetEntity()->FindChild("Canvas"), nullptr) << "no overlay built";
    // The given canvas is kept, but its order is still raised like that of a built overlay.
    EXPECT_EQ(ownCanvas->sortingOrder, 32767);
}

TEST_F(FlashEffectTest, AFlashEffectFixWithoutAPartSaysWhichOneAndStaysIdle) {
    struct Case {
        const char* missing;
    };
    for (const Case c : {Case{"canvas"}, Case{"flashEffectImage"}, Case{"settings"}}) {
        SCOPED_TRACE(c.missing);
        // Each case gets a fresh component, because the part removed in one case would otherwise
        // still be missing in the next.
        FlashEffectFix* flash = MakeSceneFlash();
        const std::string missing = c.missing;
        // Parts are removed after construction has ended, so the lack has to be found by the call
        // to Flash itself.
        if (missing == "canvas") flash->canvas = nullptr;
        if (missing == "flashEffectImage") flash->flashEffectImage = nullptr;
        if (missing == "settings") flash->settings = nullptr;
        try {
            flash->Flash();
            ADD_FAILURE() << "Flash() must throw";
        } catch (const Engine::MissingReferenceError& e) {
            // A missing canvas or image is reported by its field name, missing settings by their
            // type name.
            EXPECT_NE(std::string(e.what()).find(missing == "settings" ? "FlashEffectSettings" : c.missing),
                      std::string::npos)
                << e.what();
        }
        // A call that throws must leave no half-started flash behind, since a later call would be
        // handed that one instead of starting its own.
        EXPECT_FALSE(flash->IsFlashing());
        if (missing == "settings") {
            // Durations and colour all come from the arguments here, so the null settings are not
            // needed.
            flash->Flash(0.1f, 0.1f, 0.1f, {1, 0, 0, 1});
            EXPECT_TRUE(flash->IsFlashing()) << "values given in the call need no settings";
        }
        // The destruction gets a frame to take effect before the next case builds its overlay.
        Engine::Object::Destroy(flash->GetEntity());
        app.Step();
    }
}

}  // namespace
