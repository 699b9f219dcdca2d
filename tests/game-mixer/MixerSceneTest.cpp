// The Mixer scene over the shipped content, headless, played through the input path: presses on its
// buttons where they are on screen dress the girl and play her animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "CharacterMixer/MixerCharacter.h"
#include "Game/GleamGame.h"
#include "Game/Scenes/MixerScene.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using Marlow::CharacterMixer::MixerCharacter;
using Marlow::CharacterMixer::MixerPart;
using Marlow::CharacterMixer::MixerPartType;

// Each test boots the whole game in its own application with in-memory prefs, so no test sees what
// another one changed. The scene owns the girl, and the raw pointer to her is good only until
// TearDown resets the application.
class MixerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Use hands back the backend it replaces, which TearDown puts back. The swap comes before
        // the application is created and is undone after it is destroyed, so the prefs are in
        // memory for its whole life.
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterGleam(*app);
        app->Boot(MixerSceneName);
        app->Step();
        girl = Engine::FindObjectOfType<MixerCharacter>();
        ASSERT_NE(girl, nullptr);
    }
    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    // Takes the first button whose first Text below it equals the label exactly, including case. A
    // missing label records a failure without ending the test and gives null, on which Press
    // returns early.
    Engine::UI::Button* ButtonLabelled(const std::string& label) const {
        for (auto* button : Engine::FindObjectsOfType<Engine::UI::Button>())
            if (auto* text = button->GetEntity()->GetComponentInChildren<Engine::UI::Text>();
                text && text->text == label)
                return button;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }

    // Where a UI rectangle is on screen, in pixels.
    static Engine::Rect ScreenRect(Engine::RectTransform* rect) {
        // The layout is brought up to date first, because the rectangles read below may still
        // belong to the previous screen size.
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect local = rect->rect();
        const glm::vec2 a(rect->TransformPoint({local.x, local.y, 0.0f}));
        const glm::vec2 b(rect->TransformPoint({local.x + local.width, local.y + local.height, 0.0f}));
        // Two opposite corners are enough for a rectangle that is not rotated. Taking the minimum
        // and the absolute difference keeps width and height positive even if a flipped transform
        // swaps the corners: x of 300 and 200 gives x 200, width 100.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // A press and release at the button's middle on screen.
    void Press(const std::string& label) {
        Engine::UI::Button* button = ButtonLabelled(label);
        if (!button) return;
        const glm::vec2 middle = ScreenRect(button->GetEntity()->GetRectTransform()).center();
        // Down and up are both queued before the single Step, so a whole click takes one frame.
        Engine::Input::InjectPointerDown(middle);
        Engine::Input::InjectPointerUp(middle);
        app->Step();
    }

    std::string Worn(MixerPartType type) const {
        // Any count other than one comes back as text such as "2 parts", so a failed comparison
        // with a part's name shows how many were worn.
        const auto parts = girl->GetParts(type);
        return parts.size() == 1 ? parts.front()->GetName() : std::to_string(parts.size()) + " parts";
    }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    MixerCharacter* girl = nullptr;
};

TEST_F(MixerSceneTest, SixHundredFramesRunWithoutAnErrorAndDrawTheMixedGirl) {
    Engine::LogCapture log;
    app->RunFrames(600);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
    // Warnings fail the test too, each with its own message. The capture starts after SetUp, so
    // what booting logged is not judged here.
    for (const auto& e : log.Entries())
        if (e.level != Engine::LogLevel::Info) ADD_FAILURE() << e.message;

    const MixerPartType worn[] = {MixerPartType::Body,       MixerPartType::Head,          MixerPartType::Hair,
                                  MixerPartType::ClothesTop, MixerPartType::ClothesBottom, MixerPartType::Shoes};
    for (MixerPartType type : worn) {
        const auto parts = girl->GetParts(type);
        ASSERT_EQ(parts.size(), 1u);
        // A worn part must be skinned to the girl's own bones, compared by identity and not just
        // by name. With bones of its own it would stay still while her rig is animated. The lookup
        // by at() throws if the rig has no bone of that name.
        for (const auto& bone : parts.front()->Renderer()->bones)
            EXPECT_EQ(bone.Get(), girl->BonesWithNames().at(bone->GetName()).Get()) << parts.front()->GetName();
    }
    // The six parts and the two discs behind her reach the frame.
    EXPECT_GE(Engine::RenderService::Of().BuildFrame().spritesDrawn, 8);
}

TEST_F(MixerSceneTest, TheButtonsSwapHerPartsAndMaterials) {
    EXPECT_EQ(Worn(MixerPartType::Hair), "HairLong");
    Press("COLOUR");
    // The colour is copied by value, because the next press replaces the hair part whose material
    // it is read from.
    const Engine::Color blonde = girl->Hair()->Materials()[0]->color;
    Press("HAIR");
    EXPECT_EQ(Worn(MixerPartType::Hair), "HairBob");
    EXPECT_EQ(girl->Hair()->Materials()[0]->color, blonde) << "a new style keeps her hair colour";

    Press("TOP");
    EXPECT_EQ(Worn(MixerPartType::ClothesTop), "TopStriped");
    Press("BOTTOM");
    Press("BOTTOM");
    EXPECT_EQ(Worn(MixerPartType::ClothesBottom), "Shorts");
    Press("SHOES");
    EXPECT_EQ(Worn(MixerPartType::Shoes), "Boots");

    // The lips are the head's material at index 2. The count of five checked afterwards shows that
    // the press replaced that slot and did not append a material.
    const Engine::Color before = girl->Head()->Materials()[2]->color;
    Press("LIPS");
    EXPECT_NE(girl->Head()->Materials()[2]->color, before);
    EXPECT_EQ(girl->Head()->Materials().size(), 5u);

    // Once the swapped-out parts are gone, one of each is left in the scene.
    app->Step();
    EXPECT_EQ(Engine::FindObjectsOfType<MixerPart>().size(), 7u) << "the rig and six parts";
}

TEST_F(MixerSceneTest, AnAnimationButtonPlaysItsAnimationAndWaitsForItsEnd) {
    Engine::Transform* arm = girl->BonesWithNames().at("UpperArmR").Get();
    Press("WAVE");
    Engine::UI::Button* wave = ButtonLabelled("WAVE");
    EXPECT_FALSE(wave->interactable) << "while she waves";
    float raised = 0;
    int frames = 0;
    // The limit of 400 frames ends the loop if the button never comes back, and the check right
    // after it then fails.
    while (!wave->interactable && frames < 400) {
        app->Step();
        ++frames;
        // The highest angle over the whole wave is kept, since the arm's angle in a single frame
        // depends on when it is read.
        raised = std::max(raised, arm->localEulerAngles().z);
    }
    EXPECT_TRUE(wave->interactable);
    // The wave lasts 1.8 s.
    EXPECT_GE(frames, 100);
    // At 60 frames a second 1.8 s is 108 frames, so the bounds leave 8 frames below and 7 above.
    EXPECT_LE(frames, 115);
    EXPECT_GT(raised, 140.0f) << "her arm went up";
    // The button is released while the animator is still in the Wave state, and Idle is expected
    // only some frames later. The two checks therefore need the ten frames between them.
    EXPECT_TRUE(girl->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    app->RunFrames(10);
    EXPECT_TRUE(girl->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "back to idle after the hold";
}

TEST_F(MixerSceneTest, SheStaysClearOfTheButtonsInTallWideAndSquareWindows) {
    const auto* camera = Engine::FindObjectOfType<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(720, 720), glm::ivec2(1600, 900)}) {
        // The size changes under the running scene, and one step lets the camera and the layout
        // follow before anything is measured.
        Engine::Screen::SetSize(size.x, size.y);
        app->Step();
        // Her drawn vertices on screen.
        glm::vec2 low(1e9f), high(-1e9f);
        for (MixerPart* part : Engine::FindObjectsOfType<MixerPart>()) {
            Engine::SkinnedMeshRenderer* skin = part->Renderer();
            // The rig counts as a MixerPart as well, and a part without a skinned renderer has no
            // vertices to measure.
            if (!skin) continue;
            for (const glm::vec3& v : skin->SkinnedVertices()) {
                const glm::vec2 p(camera->WorldToScreenPoint(skin->GetTransform()->TransformPoint(v)));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y);
        EXPECT_GE(low.x, 0.0f) << where;
        EXPECT_GE(low.y, 0.0f) << where;
        EXPECT_LE(high.x, static_cast<float>(size.x)) << where;
        EXPECT_LE(high.y, static_cast<float>(size.y)) << where;
        // This also catches a girl with no drawn vertices: low and high would keep their starting
        // values and pass the four checks above, but their difference would be hugely negative. At
        // 960x540 she must be taller than 189 pixels.
        EXPECT_GT(high.y - low.y, size.y * 0.35f) << where << ": she is not lost in a corner";
        for (auto* button : Engine::FindObjectsOfType<Engine::UI::Button>()) {
            const Engine::Rect r = ScreenRect(button->GetEntity()->GetRectTransform());
            // Two upright rectangles are apart when one lies wholly to the left, right, above or
            // below the other. The comparisons are strict, so touching edges count as overlapping.
            const bool apart = r.x > high.x || r.x + r.width < low.x || r.y > high.y || r.y + r.height < low.y;
            EXPECT_TRUE(apart) << where << ": a button over her";
        }
    }
}

}  // namespace
