/*
 * Lets a test run a complete level flow frame by frame and read back what happened. SetUp writes
 * the JSON assets and creates the application, Build then creates the phases, the controller and
 * the managers, and the test drives them with Step or RunFrames. The phases and transitions report
 * into one journal owned by the fixture, while the controller and the analytics manager keep their
 * own lists. Entities belong to the application, so after RestartApplication a test must call
 * Build again before it touches the controller.
 */
#pragma once
// LevelFlowFixture: a headless application over a temporary content root with a small level series,
// an in-memory preferences store, and a small level controller built from recording phases.
//
// Content: series of two days [L0, L1 (SpecialAfterLevel, "Gold")], [L2]; analytics events on.
// Every phase and transition writes "<name>:<event>" into `journal`, so tests read the order of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Plinth/BB/BlackboardPopulator.h"
#include "Plinth/Multitouch/MultitouchManager.h"
#include "Trellis/Ads/AdsManager.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Inventory/Inventory.h"
#include "Trellis/Inventory/InventoryItemRef.h"
#include "Trellis/Levels/InstantPhase.h"
#include "Trellis/Levels/LevelController.h"
#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "Trellis/Levels/PhaseObject.h"
#include "Trellis/Transitions/ITransition.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

namespace LevelFlowTesting {

using namespace Marlow::Trellis::Levels;
using Journal = std::vector<std::string>;

// Adds nothing to Level; SetUp registers it by name so that an asset with "type": "TestLevel" can
// be loaded.
class TestLevel : public Level {};

class NoRewards : public Marlow::Trellis::Inventory::IInventoryUpgradeStrategy {
public:
    // No level number unlocks an item, so inventory rewards play no part in the flow under test.
    std::vector<Marlow::Trellis::Inventory::IInventoryItem*> GetItemsToUnlockOnUpdate(int) override { return {}; }
};

class TestInventory : public Marlow::Trellis::Inventory::Inventory<TestInventory> {
public:
    std::unique_ptr<Marlow::Trellis::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        return std::make_unique<NoRewards>();
    }
};

class TestAds : public Marlow::Trellis::Ads::AdsManager {
public:
    // False until a test changes it, so a level with SpecialAfterLevel is followed by the next
    // level unless the test asks otherwise.
    bool ready = false;
    bool IsRewardAdReady() override { return ready; }
};

// Records the four level-flow reports as text.
class TestAnalytics : public Marlow::Trellis::Analytics::AnalyticsManager {
public:
    // One line per report, in the order received, so that a test can compare the whole sequence at
    // once.
    std::vector<std::string> calls;
    void ReportLevelStarted(int level, bool restart, bool special, const std::string& type) override {
        calls.push_back("LevelStarted " + Flags(level, restart, special, type));
    }
    void ReportLevelCompleted(int level, bool restart, bool special, const std::string& type) override {
        calls.push_back("LevelCompleted " + Flags(level, restart, special, type));
    }
    void ReportPhaseStarted(int level, int phaseId, const std::string& name, bool special, const std::string& type,
                            int specialId) override {
        calls.push_back("PhaseStarted " + Phase(level, phaseId, name, special, type, specialId));
    }
    void ReportPhaseCompleted(int level, int phaseId, const std::string& name, bool special, const std::string& type,
                              int specialId) override {
        calls.push_back("PhaseCompleted " + Phase(level, phaseId, name, special, type, specialId));
    }

private:
    // Restart and special appear only when set: level 1, not restarted, special, type Gold gives
    // "1 special Gold". The space before the type is written even when the type is empty.
    static std::string Flags(int level, bool restart, bool special, const std::string& type) {
        return std::to_string(level) + (restart ? " restart" : "") + (special ? " special" : "") + " " + type;
    }
    // Level 1, phase id 2 named Play, special, type Gold, special id 0 gives "1 #2 Play special
    // Gold 0".
    static std::string Phase(int level, int id, const std::string& name, bool special, const std::string& type,
                             int specialId) {
        return std::to_string(level) + " #" + std::to_string(id) + " " + name + (special ? " special" : "") + " " +
               type + " " + std::to_string(specialId);
    }
};

// Waits `frames` frames; notes its start and end.
class FramesTransition : public Marlow::Trellis::Transitions::ITransition {
public:
    // The journal is kept by reference and must outlive the transition.
    FramesTransition(std::string n, int f, Journal& j) : name(std::move(n)), frames(f), journal(j) {}
    Engine::Routine GetTransitionRoutine() override {
        journal.push_back(name + ":transition");
        // With zero frames the loop never waits, and both entries are written in the same frame.
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        journal.push_back(name + ":transitioned");
    }
    std::string name;
    int frames;
    Journal& journal;
};

class RecordingInstantPhase : public InstantPhase {
public:
    // Must be set before the phase acts, because OnAction writes through it without a check.
    // AddPhase sets it.
    Journal* journal = nullptr;
    bool skip = false;
    int injects = 0;
    // Counts injections so that the action's journal entry proves they came first, as in
    // "Setup:action after 3 injects".
    void InjectFromBB() override { ++injects; }
    bool ShouldSkipPhase() override { return skip; }

protected:
    void OnAction() override { journal->push_back(GetName() + ":action after " + std::to_string(injects) + " injects"); }
};

// A level phase whose entry lasts `enterFrames` frames; it may ask to complete itself from inside
// its entry (which the controller refuses) or at its end.
class RecordingPhase : public LevelPhase {
public:
    // May stay null: Note then writes nothing, which lets a test add a phase directly to an entity
    // without AddPhase.
    Journal* journal = nullptr;
    // With the default of 1 the entry is still running when its first frame ends, so a test has to
    // run frames before CompletePhase is accepted.
    int enterFrames = 1;
    bool completeInsideEntry = false;
    bool skip = false;
    bool ShouldSkipPhase() override { return skip; }
    void OnSkip() override { Note("skip"); }

protected:
    void OnEnablePhase() override { Note("enable"); }
    void OnDisablePhase() override { Note("disable"); }
    Engine::Routine OnEnter() override {
        Note("enter");
        for (int i = 0; i < enterFrames; ++i) co_await Engine::NextFrame();
        Note("entered");
        // The routine has not returned yet at this point, so the phase still counts as entering
        // and the request is refused, even though "entered" is already in the journal.
        if (completeInsideEntry) CompletePhase();
    }
    Engine::Routine OnExit() override {
        Note("exit");
        // This statement is what makes the function a coroutine; as there is no wait, the exit
        // ends in the frame it starts.
        co_return;
    }
    void Note(const std::string& what) {
        if (journal) journal->push_back(GetName() + ":" + what);
    }
};

// Distinct phase types: components are looked up by a phase's exact type.
template <int N>
class Phase : public RecordingPhase {};

// Opens the controller's protected state to the tests without changing how it behaves; the one
// override only records.
class TestController : public LevelController<TestController, TestLevel, TestInventory> {
public:
    std::vector<std::string> setups;  // the level id at each set-up
    // Dereferences the controller's blackboard, so call it only once a level has been set up.
    Marlow::Plinth::BB::Blackboard& Board() { return *blackboard; }
    bool IsSpecial() const { return isSpecial; }
    bool IsTriggering() const { return isTriggeringLevelPhase; }
    int PhaseId(int phaseIndex) const { return GetPhaseIdForAnalytics(phaseIndex); }
    using LevelController::OverrideLevelSeries;

protected:
    // The current level is already the new one when this hook runs, so the id recorded is that of
    // the level being set up.
    void OnSetupLevel() override { setups.push_back(GetCurrentLevelId()); }
};

class LevelFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Progress is kept in memory, so a run neither reads nor changes preferences stored on the
        // machine, and each test starts with none.
        Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        Marlow::Trellis::Inventory::RegisterInventoryItemTypes();
        Engine::TypeRegistry::Register<TestLevel, Level>("TestLevel");
        std::random_device rd;
        // Two random numbers make the directory name differ between test processes running side by
        // side.
        root = std::filesystem::temp_directory_path() / ("gleam-levelflow-" + std::to_string(rd()) + std::to_string(rd()));
        WriteContent();
        app = std::make_unique<Engine::Application>();
        // The content root is set after the application is created, here and again for each
        // restarted one.
        Engine::Resources::SetContentRoot(root);
    }

    void TearDown() override {
        // The application goes first, while the journal, the preferences and the content files
        // that its objects may use still exist.
        app.reset();
        Engine::Prefs::Use(nullptr);
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(root, ec);
    }

    // A new application over the same content and stored preferences: a restart of the game.
    void RestartApplication() {
        // Destroyed before the new one is made: assigning alone would construct the second
        // application while the first was still alive.
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Resources::SetContentRoot(root);
        journal.clear();
        controller = nullptr;
    }

    void WriteAsset(const std::string& path, const std::string& json) {
        // The path is relative to Resources and has no extension: "Data/Levels/L0" becomes
        // Resources/Data/Levels/L0.json under the root. An existing file is replaced, which lets a
        // test change an asset written by SetUp.
        auto file = root / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << json;
    }

    void WriteContent() {
        WriteAsset("Data/Levels/L0", R"({"type": "TestLevel"})");
        WriteAsset("Data/Levels/L1", R"({"type": "TestLevel", "SpecialAfterLevel": true, "SpecialType": "Gold"})");
        // Has a special type but not SpecialAfterLevel, so its special variant is not offered
        // after the level and appears only when LoadLevel asks for it.
        WriteAsset("Data/Levels/L2", R"({"type": "TestLevel", "SpecialType": "Gold"})");
        // Global indexes run across the days: L0 is 0, L1 is 1, and L2 is 2, at position 0 of the
        // second day.
        WriteAsset("Data/Levels/Series", R"({"type": "LevelSeries", "Days": [
            {"Levels": ["Data/Levels/L0", "Data/Levels/L1"]}, {"Levels": ["Data/Levels/L2"]}]})");
        WriteAsset("LevelFlowSettings",
                   R"({"type": "LevelFlowSettings", "levelSeries": "Data/Levels/Series", "sendAnalyticsEvents": true})");
        WriteAsset("MultitouchSettings", R"({"type": "MultitouchSettings"})");
        WriteAsset("AssetsBlackboardSettings", R"({"type": "AssetsBlackboardSettings", "dataAssets": []})");
        WriteAsset("Data/Inventory/Initial", R"({"type": "InitialInventory"})");
        WriteAsset("InventorySettings", R"({"type": "InventorySettings", "initialInventory": "Data/Inventory/Initial"})");
    }

    template <typename P>
    P* AddPhase(const std::string& name) {
        // The entity's name becomes the phase's name in the journal. The parent is set by Build,
        // so call AddPhase only from the function given to Build.
        auto* entity = Engine::Entity::Create(name, phasesParent);
        P* phase = entity->AddComponent<P>();
        // Decided at compile time: a phase type without a journal member is simply left as it is.
        if constexpr (requires { phase->journal; }) phase->journal = &journal;
        return phase;
    }

    // An entity with a PhaseObject that follows the given phase types.
    PhaseComponent* AddFollower(const std::string& name, std::vector<PhaseType> phases) {
        Engine::ConstructionScope scope;  // the phase types are in place before Awake registers them
        auto* entity = Engine::Entity::Create(name);
        // Gives the PhaseComponent something to control; without it the component logs an error
        // about a missing controller.
        entity->AddComponent<PhaseObject>();
        auto* component = entity->AddComponent<PhaseComponent>();
        component->levelPhases = std::move(phases);
        return component;
    }

    // Builds the controller with the phases made by `addPhases` (inside one construction, so fields set
    // there are in place before Awake), then the start-up singletons. Nothing starts before a Step.
    void Build(const std::function<void()>& addPhases, bool withManagers = true) {
        {
            // Awake waits for the end of this block, when the phases, their fields and the changes
            // made by configure are all in place.
            Engine::ConstructionScope scope;
            auto* entity = Engine::Entity::Create("LevelController");
            phasesParent = entity->GetTransform();
            addPhases();
            controller = entity->AddComponent<TestController>();
            // Runs during construction, so a test must assign configure before it calls Build.
            if (configure) configure(*controller);
        }
        Marlow::Plinth::BB::BlackboardPopulator::CreateIfDoesntExist(true);
        Marlow::Plinth::Multitouch::MultitouchManager::CreateIfDoesntExist(true);
        // A test that wants other managers, or wants one to be absent, passes false and adds its
        // own before the first step.
        if (!withManagers) return;
        TestInventory::AddInventoryOnSceneIfMissing();
        // The cast needs the ads manager to be a TestAds, so a test must not have created another
        // kind before this.
        ads = static_cast<TestAds*>(Marlow::Trellis::Ads::AdsManager::CreateIfDoesntExist<TestAds>());
        analytics = static_cast<TestAnalytics*>(
            Marlow::Trellis::Analytics::AnalyticsManager::CreateIfDoesntExist<TestAnalytics>());
    }

    // Gives -1 when nothing is saved, which keeps that case apart from 0, the index of the first
    // level.
    int SavedLevel() const { return Engine::Prefs::GetInt("zadnjo_nivo", -1); }

    bool Journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    // Position of an entry in the journal, -1 when absent.
    int At(const std::string& entry) const {
        // Finds the first occurrence only. Since -1 is lower than any position, a test that
        // compares two positions should also check that the earlier entry is present.
        auto it = std::find(journal.begin(), journal.end(), entry);
        return it == journal.end() ? -1 : static_cast<int>(it - journal.begin());
    }

    std::unique_ptr<Engine::Application> app;
    std::filesystem::path root;
    Journal journal;
    Engine::Transform* phasesParent = nullptr;
    // Optional last changes to the controller, applied while it is under construction.
    std::function<void(TestController&)> configure;
    // This pointer and the two after it do not own their objects; they are valid only while the
    // application that made them lives.
    TestController* controller = nullptr;
    TestAds* ads = nullptr;
    TestAnalytics* analytics = nullptr;
};

}  // namespace LevelFlowTesting
