// The phase progress strip as the controller drives it: markers for shown phases, the current
// highlight, completed sprites, hiding on unmarked phases, and restarts without skipped phases' markers.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "Trellis/UI/PhaseProgress/LevelPhaseProgress.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace LevelFlowTesting {
namespace {

// A marker: background image with a highlight child. The custom marker is the same, named apart.
Engine::Entity* BuildMarker(Engine::Transform* parent, const std::string& name) {
    // The tests wire the references by hand here, so each copy made from the template points at
    // its own images and not at those of another marker.
    auto* marker = Engine::Entity::CreateUI(name, parent);
    auto* indicator = marker->AddComponent<LevelPhaseIndicator>();
    indicator->IndicatorBackgroundImage.Reset(marker->AddComponent<Engine::UI::Image>());
    // The highlight sits on its own child entity so that it can be switched off while the
    // background stays visible.
    auto* highlight = Engine::Entity::CreateUI("Highlight", marker->GetTransform());
    indicator->CurrentPhaseIndicatorImage.Reset(highlight->AddComponent<Engine::UI::Image>());
    return marker;
}

class PhaseProgressTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // Both templates must be registered before they are loaded by name, here for the default
        // marker and in BuildLevel for the custom one.
        Engine::Templates::Register("Test/Marker", [](Engine::Transform* p) { return BuildMarker(p, "Marker"); });
        Engine::Templates::Register("Test/Star", [](Engine::Transform* p) { return BuildMarker(p, "Star"); });
        auto* stripEntity = Engine::Entity::CreateUI("Strip");
        strip = stripEntity->AddComponent<LevelPhaseProgress>();
        holder = Engine::Entity::CreateUI("Indicators", stripEntity->GetTransform());
        strip->IndicatorsHolder.Reset(holder);
        strip->LevelPhaseIndicatorTemplate = Engine::Resources::Load<Engine::Template>("Test/Marker");
        // Only stores a hook. There is no level yet at this point, so the strip is handed over
        // when the fixture configures a controller.
        configure = [this](TestController& c) { c.LevelPhaseProgress.Reset(strip); };
    }

    // Intro (marked, skipped on restart), Play (custom marker), Tally (no marker).
    void BuildLevel() {
        Build([&] {
            intro = AddPhase<Phase<1>>("Intro");
            intro->ShowIndicator = true;
            intro->SkipWhenRestart = true;
            play = AddPhase<Phase<2>>("Play");
            play->ShowIndicator = true;
            play->HasCustomIndicator = true;
            play->CustomPhaseIndicatorTemplate = Engine::Resources::Load<Engine::Template>("Test/Star");
            tally = AddPhase<Phase<3>>("Tally");
        });
    }

    // The two frames before let the current phase finish entering, because a completion during a
    // change is refused. The two after let the next phase be entered, so the strip has caught up
    // when this returns.
    void Next() {
        app->RunFrames(2);
        controller->CompletePhase();
        app->RunFrames(2);
    }
    // Only for phases that have a marker: GetIndicator gives null for the others, and the result
    // is used unchecked.
    bool Highlighted(const LevelPhase* phase) const {
        return strip->GetIndicator(phase)->CurrentPhaseIndicatorImage->GetEntity()->activeSelf();
    }
    // A destroyed marker stays among the children until the end of the frame, so markers already
    // marked for destruction are left out of the count.
    std::size_t LiveMarkers() const {
        std::size_t n = 0;
        for (const auto& child : holder->Children()) n += child->IsDestroyRequested() ? 0 : 1;
        return n;
    }

    LevelPhaseProgress* strip = nullptr;
    Engine::Entity* holder = nullptr;
    Phase<1>* intro = nullptr;
    Phase<2>* play = nullptr;
    Phase<3>* tally = nullptr;
};

TEST_F(PhaseProgressTest, StripShowsMarkedPhasesInOrderAndHidesOnUnmarkedOnes) {
    BuildLevel();
    app->Step();
    // Two markers for three phases, as Tally asks for none. Being an assertion, it also protects
    // the two indexed reads below.
    ASSERT_EQ(LiveMarkers(), 2u);
    EXPECT_EQ(holder->Children()[0]->GetName(), "Marker");
    EXPECT_EQ(holder->Children()[1]->GetName(), "Star") << "the phase's custom marker";
    EXPECT_EQ(strip->GetIndicator(tally), nullptr);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(Highlighted(intro));
    EXPECT_FALSE(Highlighted(play));

    // The markers only refer to the sprite and this pointer owns it, so it has to live until the
    // last check.
    auto completed = std::make_unique<Engine::Sprite>("art/Done.svg", 8, 8);
    // Set on the live markers, not on the templates, because the copies on the strip have already
    // been made. It has to happen before Intro completes, when the sprite is put to use.
    for (const auto& child : holder->Children())
        child->GetComponent<LevelPhaseIndicator>()->CompletedPhaseSprite.Reset(completed.get());
    Next();
    EXPECT_FALSE(Highlighted(intro));
    EXPECT_EQ(strip->GetIndicator(intro)->IndicatorBackgroundImage->sprite.Get(), completed.get());
    EXPECT_TRUE(Highlighted(play));
    EXPECT_TRUE(holder->activeSelf());

    Next();  // Tally has no marker
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(strip->GetIndicator(play)->IndicatorBackgroundImage->sprite.Get(), completed.get())
        << "the completed marker keeps its sprite while the strip is hidden";
}

TEST_F(PhaseProgressTest, RestartLeavesOutTheMarkersOfSkippedPhases) {
    BuildLevel();
    app->Step();
    // The first call moves from Intro to Play, the second from Play to Tally, so the restart
    // happens with the strip hidden and both markers built.
    Next();
    Next();
    controller->RestartLevel();
    app->Step();
    // Play alone is left: Intro is skipped on a restart and Tally has no marker.
    EXPECT_EQ(LiveMarkers(), 1u) << "the old markers are gone at the end of the frame";
    EXPECT_EQ(strip->GetIndicator(intro), nullptr);
    // Stops here on null, since Highlighted would dereference it.
    ASSERT_NE(strip->GetIndicator(play), nullptr);
    EXPECT_TRUE(Highlighted(play));

    app->RunFrames(2);
    // Completes Play, and the call further down completes Tally, the last phase. That starts the
    // next level, where SkipWhenRestart does not apply, so the strip has to be built afresh with
    // two markers.
    controller->CompletePhase();
    app->RunFrames(2);
    controller->CompletePhase();  // the next level starts normally: Intro has its marker again
    app->Step();
    EXPECT_EQ(LiveMarkers(), 2u);
    EXPECT_NE(strip->GetIndicator(intro), nullptr);
}

TEST_F(PhaseProgressTest, LevelWithoutShownPhasesKeepsTheStripEmptyAndHidden) {
    Build([&] {
        AddPhase<Phase<1>>("Intro");
        AddPhase<Phase<2>>("Play");
    });
    app->Step();
    EXPECT_EQ(LiveMarkers(), 0u);
    EXPECT_FALSE(holder->activeSelf());
    // Checks again after a phase change, since moving to another phase must not bring an empty
    // strip back into view.
    Next();
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
}  // namespace LevelFlowTesting
