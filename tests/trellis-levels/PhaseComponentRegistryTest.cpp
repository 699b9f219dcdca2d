// Registration of phase components, and the phase operations the controller relies on.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "Trellis/Levels/PhaseComponentRegistry.h"

namespace LevelFlowTesting {
namespace {

// Build is not called in these tests, so there is no controller: components register when they are
// created, and the registry is asked directly.
class PhaseComponentRegistryTest : public LevelFlowFixture {};

// Is a Phase<21> by inheritance but has a type of its own, which is what the exact lookup has to
// tell apart.
class DerivedPhase : public Phase<21> {};

TEST_F(PhaseComponentRegistryTest, LookupIsByExactTypeAndEmptyResultsAreFresh) {
    auto* basePhase = Engine::Entity::Create("Base")->AddComponent<Phase<21>>();
    auto* derivedPhase = Engine::Entity::Create("Derived")->AddComponent<DerivedPhase>();
    auto* follower = AddFollower("Follower", {PhaseType::Of<Phase<21>>()});
    auto& registry = PhaseComponentRegistry::Instance();
    EXPECT_EQ(registry.GetComponentsForPhase(basePhase), (std::vector<PhaseComponent*>{follower}));
    EXPECT_TRUE(registry.GetComponentsForPhase(derivedPhase).empty())
        << "registered for the base type only; the derived phase is another type";

    auto* lonely = Engine::Entity::Create("Lonely")->AddComponent<Phase<22>>();
    auto first = registry.GetComponentsForPhase(lonely);
    // Changing the returned list must not reach the registry, or every later phase without
    // followers would seem to have one.
    first.push_back(follower);
    EXPECT_TRUE(registry.GetComponentsForPhase(lonely).empty()) << "each call gives a new list";

    // Destroys the whole entity, and with it the component; the registration itself was never
    // withdrawn by the test.
    Engine::Object::DestroyImmediate(follower->GetEntity());
    EXPECT_TRUE(registry.GetComponentsForPhase(basePhase).empty()) << "a destroyed component is not returned";
}

TEST_F(PhaseComponentRegistryTest, RegistrationErrorsAndWarnings) {
    Engine::LogCapture capture;
    auto* follower = AddFollower("Twice", {PhaseType::Of<Phase<23>>(), PhaseType::Of<Phase<23>>()});
    // The warning names the phase type as Phase`1, without the template argument, so it would read
    // the same for any Phase<N>.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning,
                            "You are trying to add the Twice Phase Component to the Phase`1 Level Phase more than once."),
              1)
        << capture.Entries().back().message;
    auto* phase = Engine::Entity::Create("P")->AddComponent<Phase<23>>();
    // The repeated type is warned about and dropped; otherwise the follower would be listed twice
    // for one phase.
    EXPECT_EQ(PhaseComponentRegistry::Instance().GetComponentsForPhase(phase).size(), 1u);
    EXPECT_NE(follower->PhaseComponentController(), nullptr);

    // A type that is not a level phase stops the registration of the types after it.
    AddFollower("Wrong", {PhaseType::Of<RecordingInstantPhase>(), PhaseType::Of<Phase<24>>()});
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error,
                                      "You are trying to register a Type(RecordingInstantPhase) that does not inherit "
                                      "from LevelPhase. This is not allowed."),
              1);
    // Phase<24> is a valid type but was listed after the wrong one, so it was never registered.
    auto* later = Engine::Entity::Create("Q")->AddComponent<Phase<24>>();
    EXPECT_TRUE(PhaseComponentRegistry::Instance().GetComponentsForPhase(later).empty());

    auto* orphanEntity = Engine::Entity::Create("Orphan");
    // There is no PhaseObject on this entity. The error is logged as the component is added,
    // before any level exists.
    auto* orphan = orphanEntity->AddComponent<PhaseComponent>();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error,
                            "You are using a PhaseComponent that doesn't control anything. Probably missing a controller."),
              1);
    orphan->OnLevelReset();  // nothing to switch: no effect, no failure
    EXPECT_TRUE(orphanEntity->activeSelf());
}

TEST_F(PhaseComponentRegistryTest, SkipTestAndExitWithoutWaits) {
    auto* phase = Engine::Entity::Create("P")->AddComponent<Phase<25>>();
    phase->journal = &journal;
    phase->SkipWhenRestart = true;
    phase->skip = false;
    // The marker alone is enough on a restart, as skip is false here. Without a restart the marker
    // is ignored and ShouldSkipPhase decides.
    EXPECT_TRUE(phase->ShouldSkip(true)) << "skipped on a restart without asking ShouldSkipPhase";
    EXPECT_FALSE(phase->ShouldSkip(false));
    phase->skip = true;
    EXPECT_TRUE(phase->ShouldSkip(false));

    // An exit that yields nothing ends within the frame it starts.
    struct Host : Engine::Component {
        bool done = false;
        Engine::Routine Run(LevelPhase* p) {
            // Exit is protocol for a coroutine, so a component has to host the routine that awaits
            // it; done is set only after the exit has ended.
            co_await p->Exit();
            done = true;
        }
    };
    auto* host = Engine::Entity::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(host->Run(phase));
    // StartCoroutine runs the routine at once up to its first wait. Nothing here waits, so it has
    // finished before the call returns and no frame is needed.
    EXPECT_TRUE(host->done);
    EXPECT_TRUE(Journaled("P:exit"));
}

}  // namespace
}  // namespace LevelFlowTesting
