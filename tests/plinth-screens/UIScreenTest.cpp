// Screens start hidden and show and hide through their routines, with the canvas on for the whole of
// both animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Plinth/UI/Screens/UIScreen.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SoftMask.h"

namespace {

using Marlow::Plinth::UI::UIScreen;

// Shows and hides over a number of frames, noting the canvas state at each step.
class SlideScreen : public UIScreen {
public:
    // How many frames each animation waits. With 0 the loops are skipped, so neither routine
    // suspends itself.
    int frames = 0;
    std::vector<std::string> log;
    // Reads the canvas at the moment of the call, so each entry fixes the state at that step and
    // not at the end of the test. Canvas must be set by then, since it is dereferenced.
    void Note(const std::string& what) { log.push_back(what + (Canvas->IsEnabled() ? " canvas on" : " canvas off")); }

protected:
    Engine::Routine Show() override {
        Note("show");
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        Note("shown");
    }
    Engine::Routine Hide() override {
        Note("hide");
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        Note("hidden");
    }
};

// Overrides nothing, so the tests that use it run the base class's own Show and Hide.
class PlainScreen : public UIScreen {};

class UIScreenTest : public ::testing::Test {
protected:
    UIScreenTest() { Engine::Log::SetEchoToStderr(false); }

    template <typename T>
    T* MakeScreen(int frames = 0) {
        // The scope lasts until the function returns, so the children, the deactivated entity and
        // the frames value are all in place before it closes.
        Engine::ConstructionScope scope;
        auto* entity = Engine::Entity::CreateUI("Screen");
        entity->AddComponent<Engine::UI::Canvas>();
        auto* sparkles = Engine::Entity::Create("Sparkles", entity->GetTransform());
        emitter = sparkles->AddComponent<Engine::ParticleSystem>();
        mask = Engine::Entity::CreateUI("Fade", sparkles->GetTransform())->AddComponent<Engine::UI::SoftMask>();
        // Inactive when the screen is made: not one of its parts.
        auto* later = Engine::Entity::CreateUI("Later", entity->GetTransform());
        laterMask = later->AddComponent<Engine::UI::SoftMask>();
        later->SetActive(false);
        T* screen = entity->AddComponent<T>();
        // PlainScreen has no frames member. The constexpr test discards this assignment for it,
        // which lets one template build both kinds of screen.
        if constexpr (std::is_same_v<T, SlideScreen>) screen->frames = frames;
        return screen;
    }

    Engine::Application app;
    // These pointers own nothing and stay null until MakeScreen fills them, so a test must make
    // its screen before it reads them.
    Engine::ParticleSystem* emitter = nullptr;
    Engine::UI::SoftMask* mask = nullptr;
    Engine::UI::SoftMask* laterMask = nullptr;
};

TEST_F(UIScreenTest, StartsHiddenWhateverItWasBuiltAs) {
    auto* screen = MakeScreen<PlainScreen>();
    EXPECT_FALSE(screen->Canvas->IsEnabled()) << "the canvas on its entity is taken when none is set";
    EXPECT_FALSE(emitter->IsEnabled());
    EXPECT_FALSE(mask->IsEnabled());
    // The mask's entity is inactive here, yet true is expected: the check is on the component's
    // own flag, which the screen must leave alone.
    EXPECT_TRUE(laterMask->IsEnabled()) << "only the soft masks active at creation are the screen's";
}

TEST_F(UIScreenTest, BaseShowAndHideRaiseTheirEventsAfterSwitchingTheCanvas) {
    auto* screen = MakeScreen<PlainScreen>();
    std::vector<std::string> events;
    // The listener looks at the canvas while the event is being raised, so the text records
    // whether the switch came before the event.
    screen->OnShow.AddListener([&] { events.push_back(screen->Canvas->IsEnabled() ? "show on" : "show off"); });
    screen->OnHide.AddListener([&] { events.push_back(screen->Canvas->IsEnabled() ? "hide on" : "hide off"); });
    screen->SetActive(true);
    EXPECT_TRUE(emitter->IsEnabled());
    EXPECT_TRUE(mask->IsEnabled());
    screen->SetActive(false);
    // No frame has been run since the listeners were added, so the base routines must finish
    // inside the SetActive calls themselves.
    EXPECT_EQ(events, (std::vector<std::string>{"show on", "hide off"}));
    EXPECT_FALSE(emitter->IsEnabled());
    EXPECT_FALSE(mask->IsEnabled());
}

TEST_F(UIScreenTest, CanvasIsVisibleThroughTheWholeShowAndHideAnimations) {
    auto* screen = MakeScreen<SlideScreen>(3);
    int shows = 0, hides = 0;
    screen->OnShow.AddListener([&] { ++shows; });
    screen->OnHide.AddListener([&] { ++hides; });
    screen->SetActive(true);
    // Show waits three frames, so after two it is still in its loop. Two more make four, one
    // beyond what it needs.
    app.RunFrames(2);
    EXPECT_EQ(shows, 0) << "raised only when the show animation has ended";
    app.RunFrames(2);
    EXPECT_EQ(shows, 1);
    screen->SetActive(false);
    app.RunFrames(4);
    EXPECT_EQ(hides, 1);
    // The last entry is written inside Hide, before the routine returns, so the canvas must still
    // be on there. The check below it shows that it goes off afterwards.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"show canvas on", "shown canvas on", "hide canvas on",
                                                      "hidden canvas on"}));
    EXPECT_FALSE(screen->Canvas->IsEnabled());
}

TEST_F(UIScreenTest, InstantHideRaisesNothing) {
    auto* screen = MakeScreen<PlainScreen>();
    int hides = 0;
    screen->OnHide.AddListener([&] { ++hides; });
    screen->SetActive(true);
    // Unlike SetActive(false), this way of hiding must leave OnHide silent while still switching
    // off the canvas and the mask.
    screen->InstantHide();
    EXPECT_FALSE(screen->Canvas->IsEnabled());
    EXPECT_FALSE(mask->IsEnabled());
    EXPECT_EQ(hides, 0);
}

}  // namespace
