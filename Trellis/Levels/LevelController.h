#pragma once
// LevelController<TLevelController, TLevel, TInventory>: the driver of play. It decides which level is
// played, fills the level's blackboard, steps through the level's phases (the BasePhase components on its
// entity and its descendants, in hierarchy order) and, after the last phase, saves progress through the
// inventory and sets up the next level of the series, forever.
//
//   class GleamLevelController : public LevelController<GleamLevelController, GleamLevel, GleamInventory> {
//   protected:
//       void OnSetupLevel() override { ... }   // the game's level set-up; reads and adds to `blackboard`
//   };
//
// The flow: Start -> SetupLevel -> ResetLevel -> TriggerNextPhase. Instant phases run within the call; a
// level phase runs TriggerLevelPhaseRoutine (previous phase's exit, the next one's transition, sound,
// strip, analytics, phase components, entry) and stays current until something calls CompletePhase().
// After the last phase, CompleteLevel saves the completed index (unless the level was played as its
// special variant), then replays the level as special when it has SpecialAfterLevel and a rewarded video
// is ready, otherwise sets up the next level (wrapping to index 0 after the last).
//
// A phase change in progress turns CompletePhase away with a warning. SetupLevel does not stop a running
// phase routine: LoadLevel and RestartLevel are for moments when none runs.
//
// A level that cannot be played (it did not load, or the game's WhyUnplayable names a reason) is passed
// over for the next one, with an error naming it; when no level can be played, OnNoPlayableLevel is
// called instead of a set-up, so the game can tell the player.
//
// When the ads manager cannot answer IsRewardAdReady (it fails, or there is none), the level counts as
// having no video ready: play goes on to the next level, and the failure is logged once.
//
// Main thread only. Everything from CompletePhase to the start of the next phase routine runs within the
// call, a whole level set-up included.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/BlackboardPopulator.h"
#include "Plinth/GeneralUtils.h"
#include "Plinth/SingletonBehaviour.h"
#include "Trellis/Ads/AdsManager.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Levels/BasePhase.h"
#include "Trellis/Levels/ILevelController.h"
#include "Trellis/Levels/InstantPhase.h"
#include "Trellis/Levels/Level.h"
#include "Trellis/Levels/LevelDay.h"
#include "Trellis/Levels/LevelEndDestroyable.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/Levels/LvlCData.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "Trellis/Levels/PhaseComponentRegistry.h"
#include "Trellis/UI/PhaseProgress/LevelPhaseProgress.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::Levels {

template <typename TLevelController, typename TLevel, typename TInventory>
class LevelController : public Plinth::SingletonBehaviour<TLevelController>, public ILevelController {
    using SingletonBase = Plinth::SingletonBehaviour<TLevelController>;

public:
    // Parent of the level's instantiated subjects (optional).
    Engine::Ref<Engine::Entity> PhaseSubjectHolder;
    // The phase progress strip (optional).
    Engine::Ref<Marlow::Trellis::Levels::LevelPhaseProgress> LevelPhaseProgress;
    // Entering these report the level's start and completion to analytics (optional).
    Engine::Ref<LevelPhase> LevelStartedEventPhase;
    Engine::Ref<LevelPhase> LevelCompletedEventPhase;

    // The current level's global index in the active series (its first occurrence; -1 if absent).
    int GetCurrentGlobalLevelIndex() override { return Series().GetGlobalLevelIndex(currentLevel.Get()); }

    // 1 + the days before the current level's day that are shown.
    int GetDisplayableCurrentDay() override {
        LevelSeries& series = Series();
        const int dayIndex = GetCurrentDayIndex();
        int shown = 0;
        for (int d = 0; d < dayIndex && d < static_cast<int>(series.Days.size()); ++d)
            if (!series.Days[d].DontShowDayUI) ++shown;
        return 1 + shown;
    }

    int GetDisplayableCurrentLevel() override { return RequireInventory().ReadLastCompletedUserViewableLevelNumber(); }

    int GetCurrentLevelInDayIndex() override { return Series().GetLevelIndexInDay(GetCurrentGlobalLevelIndex()); }

    // The position of the current day in the series' days; -1 when there is none.
    int GetCurrentDayIndex() override {
        LevelSeries& series = Series();
        for (std::size_t d = 0; d < series.Days.size(); ++d)
            if (&series.Days[d] == currentDay.Get()) return static_cast<int>(d);
        return -1;
    }

    BasePhase* GetCurrentPhase() override {
        if (currentPhaseIndex < 0 || currentPhaseIndex >= static_cast<int>(allPhases.size())) return nullptr;
        return allPhases[currentPhaseIndex].Get();
    }

    std::string GetCurrentLevelId() override {
        return RequireCurrentLevel().GetLevelId(GetCurrentGlobalLevelIndex(), isSpecial);
    }

    // The level must belong to the active series (an ArgumentError otherwise, before anything changes).
    void LoadLevel(Level* level, bool isSpecialLevel) override {
        const int index = Series().GetGlobalLevelIndex(level);
        if (index < 0)
            throw Engine::ArgumentError("level", "The level '" + (level ? level->GetName() : std::string("null")) +
                                                     "' is not in the active level series.");
        SetupLevel(index, isSpecialLevel, false);
    }

    // The current level again, always as its normal variant.
    void RestartLevel() override { SetupLevel(GetCurrentGlobalLevelIndex(), false, true); }

    void CompletePhase() override {
        if (isTriggeringLevelPhase) {
            BasePhase* phase = GetCurrentPhase();
            Engine::Log::Warning("You are trying to complete a phase while a transition (to phase " +
                                     (phase ? phase->GetName() : std::string()) +
                                     ") is happening. Too eager on the complete trigger? :)",
                                 this);
            return;
        }
        TriggerNextPhase(isRestart, true);
    }

    void CompleteLevel(bool checkSpecial) override {
        const int lastCompletedLevelIndex = GetCurrentGlobalLevelIndex();
        if (!isSpecial) RequireInventory().SaveLastCompletedLevelIndex(lastCompletedLevelIndex);
        if (checkSpecial && RequireCurrentLevel().SpecialAfterLevel && !isSpecial && IsRewardVideoReady())
            SetupLevel(lastCompletedLevelIndex, true, false);
        else
            SetupLevel(GetIndexOfNextLevel(), false, false);
    }

protected:
    LevelController() = default;

    // Creation: the singleton step, then the phases (active ones, hierarchy order) get the blackboard and
    // this controller; the flow settings and the subject holder's placement are remembered.
    void Awake() override {
        SingletonBase::Awake();
        if (!this->IsSingletonInstance()) return;
        settings.Reset(LevelFlowSettings::GlobalInstance());
        isAnalyticsEnabled = settings && settings->SendAnalyticsEvents();
        for (BasePhase* phase : this->GetEntity()->template GetComponentsInChildren<BasePhase>(false)) {
            phase->SetBB(blackboard.get());
            phase->SetLvlC(this);
            allPhases.emplace_back(phase);
        }
        if (Engine::Entity* holder = PhaseSubjectHolder.Get()) {
            startingPhaseSubjectHolderPosition = holder->GetTransform()->position();
            startingPhaseSubjectHolderLocalScale = holder->GetTransform()->localScale;
        }
    }

    // Before the first frame: checks for an inventory and a series, then sets up the level after the
    // last completed one (index 0 when nothing is saved).
    void Start() override {
        if (!this->IsSingletonInstance()) return;
        TInventory* inventory = TInventory::Instance();
        if (!inventory) {
            Engine::Log::Error(
                "Missing Inventory on scene. You must have an Inventory for the LevelController to properly work.",
                this);
            return;
        }
        LevelSeries* series = settings ? settings->GetLevelSeries() : nullptr;
        if (!series) {
            Engine::Log::Error("Missing level series from Level Flow Settings.", this);
            OnNoPlayableLevel();
            return;
        }
        if (series->LevelCount() == 0) {
            Engine::Log::Error("The level series has no level that loaded.", this);
            OnNoPlayableLevel();
            return;
        }
        SetupLevel(series->GetGlobalNextLevelIndex(inventory->ReadLastCompletedLevelLevelIndex()), false, false);
    }

    // The subclass's level set-up; may read the blackboard and add to it.
    virtual void OnSetupLevel() = 0;
    // Why the level cannot be played here, or empty when it can. The game judges its own levels (can its
    // board be cleared?) and may read the blackboard, which holds the scene's behaviours by then.
    virtual std::string WhyUnplayable(TLevel& level) { return {}; }
    // No level of the series can be played (or there is no series): nothing is set up. The game tells
    // the player; the default does nothing more than the errors already logged.
    virtual void OnNoPlayableLevel() {}
    // Hooks around a level phase's transition; empty by default.
    virtual void BeforePhaseTransitionStart(LevelPhase* currentPhase, LevelPhase* nextPhase) {}
    virtual void AfterPhaseTransitionEnd() {}

    // Replaces the series for the rest of the run; when the current level is in the new one, its level
    // data is stored for its index there (the level is not set up again).
    void OverrideLevelSeries(LevelSeries* series) {
        RequireSettings().OverrideLevelSeries(series);
        if (!currentLevel || !series) return;
        const int index = series->GetGlobalLevelIndex(currentLevel.Get());
        if (index >= 0) SetLevelDataToBB(index);
    }

    void SetupSubject(Engine::Component* instance) override {
        Engine::Entity* holder = PhaseSubjectHolder.Get();
        if (!holder)
            throw Engine::MissingReferenceError("The level controller '" + this->GetName() +
                                                "' has no PhaseSubjectHolder to place the subject '" +
                                                instance->GetName() + "' under.");
        holder->GetTransform()->SetPosition(startingPhaseSubjectHolderPosition);
        holder->GetTransform()->localScale = startingPhaseSubjectHolderLocalScale;
        instance->GetEntity()->SetParent(holder, false);
        blackboard->Add(instance);
    }

    void SetupLevel(int levelToLoadIndex, bool isSpecialLevel = false, bool isRestartLevel = false) {
        ClearLevelEndDestroyables();
        SetupBlackboardWithInitialBehavioursAndAssets();
        const int playable = FirstPlayableFrom(levelToLoadIndex);
        if (playable < 0) {
            Engine::Log::Error("No level of the series can be played.", this);
            OnNoPlayableLevel();
            return;
        }
        if (playable != levelToLoadIndex) isSpecialLevel = false;
        levelToLoadIndex = playable;
        isSpecial = isSpecialLevel;
        isRestart = isRestartLevel;
        SetLevelDataToBB(levelToLoadIndex);
        std::optional<std::string> specialType;
        if (isSpecial) specialType = currentLevel->SpecialType;
        lvlCData = std::make_unique<LvlCData>(PhaseSubjectHolder.Get(), specialType, this->GetTransform(),
                                              GetCurrentDayIndex(), GetCurrentLevelInDayIndex(),
                                              static_cast<int>(currentDay->Levels.size()));
        blackboard->Add(lvlCData.get());
        OnSetupLevel();
        ResetLevel(isRestart);
        Engine::Resources::UnloadUnusedAssets();
    }

    void ResetLevel(bool isRestartLevel) {
        currentPhaseIndex = -1;
        lastLevelPhaseIndex = -1;
        std::vector<LevelPhase*> levelPhases;
        for (const auto& held : allPhases) {
            BasePhase* phase = held.Get();
            if (auto* levelPhase = dynamic_cast<LevelPhase*>(phase)) {
                for (PhaseComponent* component : PhaseComponentRegistry::Instance().GetComponentsForPhase(levelPhase))
                    component->OnLevelReset();
                levelPhase->ResetPhase();
                levelPhase->Disable();
                levelPhases.push_back(levelPhase);
            } else if (auto* instantPhase = dynamic_cast<InstantPhase*>(phase)) {
                instantPhase->ResetPhase();
            }
        }
        if (auto* progress = LevelPhaseProgress.Get()) progress->Setup(levelPhases, isRestartLevel);
        TriggerNextPhase(isRestartLevel, true);
    }

    void TriggerNextPhase(bool restart, bool checkSpecial = true) {
        const int count = static_cast<int>(allPhases.size());
        int index = currentPhaseIndex + 1;
        // A phase destroyed since the controller was created is passed over.
        while (index < count && (!allPhases[index] || allPhases[index]->ShouldSkip(restart))) {
            if (BasePhase* skipped = allPhases[index].Get()) skipped->OnSkip();
            ++index;
        }
        if (allPhases.empty()) return;
        if (index >= count) {
            Engine::Log::Info("Reached the end, gonna start next level", this);
            CompleteLevel(checkSpecial);
            return;
        }
        currentPhaseIndex = index;
        BasePhase* nextPhase = allPhases[index].Get();
        if (auto* instantPhase = dynamic_cast<InstantPhase*>(nextPhase)) {
            instantPhase->PerformAction();
        } else if (auto* levelPhase = dynamic_cast<LevelPhase*>(nextPhase)) {
            LevelPhase* previousLevelPhase = nullptr;
            if (lastLevelPhaseIndex != -1) {
                previousLevelPhase = dynamic_cast<LevelPhase*>(allPhases[lastLevelPhaseIndex].Get());
                if (!previousLevelPhase)
                    Engine::Log::Error("Phase index#" + std::to_string(lastLevelPhaseIndex) +
                                           " is supposed to be a LevelPhase but it is not. You are doing something "
                                           "wrong in the framework of Trellis. If you are reading this and you are "
                                           "not Kestrel, call Kestrel.",
                                       this);
            }
            this->StartCoroutine(TriggerLevelPhaseRoutine(levelPhase, previousLevelPhase));
        } else {
            Engine::Log::Error("CRITICAL -- Unknown phase type " + Engine::ShortTypeName(typeid(*nextPhase)), this);
        }
    }

    // A phase component is shared when it is registered for both phases' types: it is neither disabled
    // at the change nor spared the new phase's entry hooks.
    Engine::Routine TriggerLevelPhaseRoutine(Engine::Ref<LevelPhase> nextRef, Engine::Ref<LevelPhase> previousRef) {
        isTriggeringLevelPhase = true;
        PhaseComponentRegistry& registry = PhaseComponentRegistry::Instance();
        const std::vector<Engine::Ref<PhaseComponent>> nextComponents = Refs(registry.GetComponentsForPhase(nextRef.Get()));
        std::vector<Engine::Ref<PhaseComponent>> leavingComponents;
        if (LevelPhase* previous = previousRef.Get()) {
            if (isAnalyticsEnabled && previous->SendPhaseAnalyticsEvents)
                ReportPhaseCompletedForAnalytics(lastLevelPhaseIndex);
            for (PhaseComponent* component : registry.GetComponentsForPhase(previous))
                if (!Contains(nextComponents, component)) leavingComponents.emplace_back(component);
            for (const auto& component : leavingComponents)
                if (component) component->OnBeforeExit();
            co_await previous->Exit();
        }

        RequirePhase(nextRef).Enable();
        BeforePhaseTransitionStart(previousRef.Get(), nextRef.Get());
        RequirePhase(nextRef).EnterSfx.Play();
        co_await RequirePhase(nextRef).TransitionDriver.ExecuteTransition(this);
        AfterPhaseTransitionEnd();

        if (LevelPhase* previous = previousRef.Get()) {
            if (auto* progress = LevelPhaseProgress.Get()) progress->SetCompleted(previous);
            for (const auto& component : leavingComponents)
                if (component) component->OnAfterExit();
            previous->Disable();
        }
        LevelPhase& next = RequirePhase(nextRef);
        if (auto* progress = LevelPhaseProgress.Get()) progress->SetCurrent(&next);
        if (isAnalyticsEnabled) {
            if (LevelStartedEventPhase && LevelStartedEventPhase.Get() == &next)
                ReportLevelStartedForAnalytics();
            else if (LevelCompletedEventPhase && LevelCompletedEventPhase.Get() == &next)
                ReportLevelCompletedForAnalytics();
        }
        for (const auto& component : nextComponents)
            if (component) component->OnBeforeEnter();
        co_await next.Enter();

        for (const auto& component : nextComponents)
            if (component) component->OnAfterEnter();
        LevelPhase& entered = RequirePhase(nextRef);
        if (isAnalyticsEnabled && entered.SendPhaseAnalyticsEvents) ReportPhaseStartedForAnalytics(currentPhaseIndex);
        isTriggeringLevelPhase = false;
        lastLevelPhaseIndex = currentPhaseIndex;
        if (entered.IsAutoCompletePhase) CompletePhase();
    }

    // Analytics values.
    int GetLevelIndexForAnalytics() { return GetCurrentGlobalLevelIndex(); }

    // The zero-based ordinal of the phase among the level phases that report analytics; -1 below 0.
    int GetPhaseIdForAnalytics(int phaseIndex) const {
        if (phaseIndex < 0) return -1;
        int reporting = 0;
        for (int i = 0; i <= phaseIndex && i < static_cast<int>(allPhases.size()); ++i)
            if (auto* phase = dynamic_cast<LevelPhase*>(allPhases[i].Get()); phase && phase->SendPhaseAnalyticsEvents)
                ++reporting;
        return reporting - 1;
    }

    std::string GetPhaseNameForAnalytics(int phaseIndex) const {
        if (phaseIndex < 0 || phaseIndex >= static_cast<int>(allPhases.size()) || !allPhases[phaseIndex])
            return std::string();
        return allPhases[phaseIndex]->GetName();
    }

    // The ordinal, among the levels up to the current one, of those with SpecialAfterLevel of this type.
    int GetSpecialLevelIdForAnalytics(const std::string& specialLevelType) {
        const int current = GetCurrentGlobalLevelIndex();
        if (current < 0) return -1;
        LevelSeries& series = Series();
        int matching = 0;
        for (int g = 0; g <= current; ++g) {
            const Level* level = series.GetLevel(g);
            if (level && level->SpecialAfterLevel && level->SpecialType == specialLevelType) ++matching;
        }
        return matching - 1;
    }

    bool IsAnalyticsEnabled() const {
        const LevelFlowSettings* flowSettings = LevelFlowSettings::GlobalInstance();
        return flowSettings && flowSettings->SendAnalyticsEvents();
    }

    void ReportLevelStartedForAnalytics() {
        if (auto* analytics = AnalyticsForReport("ReportLevelStarted"))
            analytics->ReportLevelStarted(GetLevelIndexForAnalytics(), isRestart, isSpecial,
                                          RequireCurrentLevel().SpecialType);
    }
    void ReportLevelCompletedForAnalytics() {
        if (auto* analytics = AnalyticsForReport("ReportLevelCompleted"))
            analytics->ReportLevelCompleted(GetLevelIndexForAnalytics(), isRestart, isSpecial,
                                            RequireCurrentLevel().SpecialType);
    }
    void ReportPhaseStartedForAnalytics(int phaseIndex) {
        if (auto* analytics = AnalyticsForReport("ReportPhaseStarted")) {
            const std::string& specialType = RequireCurrentLevel().SpecialType;
            analytics->ReportPhaseStarted(GetLevelIndexForAnalytics(), GetPhaseIdForAnalytics(phaseIndex),
                                          GetPhaseNameForAnalytics(phaseIndex), isSpecial, specialType,
                                          GetSpecialLevelIdForAnalytics(specialType));
        }
    }
    void ReportPhaseCompletedForAnalytics(int phaseIndex) {
        if (auto* analytics = AnalyticsForReport("ReportPhaseCompleted")) {
            const std::string& specialType = RequireCurrentLevel().SpecialType;
            analytics->ReportPhaseCompleted(GetLevelIndexForAnalytics(), GetPhaseIdForAnalytics(phaseIndex),
                                            GetPhaseNameForAnalytics(phaseIndex), isSpecial, specialType,
                                            GetSpecialLevelIdForAnalytics(specialType));
        }
    }

    // Created with the controller and kept for its whole life; refilled at every level set-up.
    std::unique_ptr<Plinth::BB::Blackboard> blackboard = std::make_unique<Plinth::BB::Blackboard>();
    Engine::Ref<TLevel> currentLevel;
    Engine::Ref<LevelDay> currentDay;
    bool isSpecial = false;
    bool isRestart = false;
    bool isAnalyticsEnabled = false;
    std::vector<Engine::Ref<BasePhase>> allPhases;
    int currentPhaseIndex = -1;
    int lastLevelPhaseIndex = -1;
    bool isTriggeringLevelPhase = false;
    Engine::Ref<LevelFlowSettings> settings;
    glm::vec3 startingPhaseSubjectHolderPosition{0.0f};
    glm::vec3 startingPhaseSubjectHolderLocalScale{1.0f};

private:
    void ClearLevelEndDestroyables() {
        for (LevelEndDestroyable* marker : Plinth::GeneralUtils::FindObjectsOfTypeAll<LevelEndDestroyable>())
            Engine::Object::Destroy(marker->GetEntity());
    }

    void SetupBlackboardWithInitialBehavioursAndAssets() {
        auto* populator = Plinth::BB::BlackboardPopulator::Instance();
        if (!populator)
            throw Engine::MissingReferenceError("The level controller '" + this->GetName() +
                                                "' cannot fill the blackboard: there is no BlackboardPopulator.");
        populator->InitializeBlackboard(*blackboard);
    }

    void SetLevelDataToBB(int levelToLoadIndex) {
        LevelSeries& series = Series();
        Level* level = series.GetLevel(levelToLoadIndex);
        auto* typed = dynamic_cast<TLevel*>(level);
        if (!typed)
            throw Engine::InvalidOperationError("The level at index " + std::to_string(levelToLoadIndex) + " ('" +
                                                (level ? level->GetName() : std::string("null")) + "') is not a " +
                                                Engine::ShortTypeName<TLevel>() + ".");
        currentLevel.Reset(typed);
        currentDay.Reset(&series.GetDay(levelToLoadIndex));
        blackboard->Add(typed);
        if (typeid(*typed) != typeid(Level)) blackboard->template AddDerived<TLevel, Level>(typed);
        blackboard->Add(currentDay.Get());
    }

    int GetIndexOfNextLevel() { return Series().GetGlobalNextLevelIndex(GetCurrentGlobalLevelIndex()); }

    // The first level from `index` on, wrapping, that can be played; -1 when none can. A level passed
    // over is reported once a run, with its name and why.
    int FirstPlayableFrom(int index) {
        LevelSeries& series = Series();
        const int count = series.LevelCount();
        for (int step = 0; step < count; ++step) {
            const int candidate = ((index + step) % count + count) % count;
            Level* level = series.GetLevel(candidate);
            auto* typed = dynamic_cast<TLevel*>(level);
            const std::string problem = !level   ? std::string("it did not load")
                                        : !typed ? "it is not a " + Engine::ShortTypeName<TLevel>()
                                                 : WhyUnplayable(*typed);
            if (problem.empty()) return candidate;
            if (std::find(reportedUnplayable.begin(), reportedUnplayable.end(), level) == reportedUnplayable.end()) {
                reportedUnplayable.push_back(level);
                const std::string name = !level ? std::string("null")
                                         : level->AssetPath().empty() ? level->GetName()
                                                                      : level->AssetPath();
                Engine::Log::Error("The level '" + name + "' (index " +
                                       std::to_string(candidate) + ") cannot be played: " + problem +
                                       "; it is passed over.",
                                   this);
            }
        }
        return -1;
    }

    // Whether a rewarded video is ready. An ads manager that cannot answer (it fails, or there is none)
    // counts as "no video": the flow goes on to the next level, and the failure is logged once.
    bool IsRewardVideoReady() {
        auto* ads = Ads::AdsManager::Instance();
        if (!ads) {
            LogRewardAdFailureOnce("there is no AdsManager");
            return false;
        }
        try {
            return ads->IsRewardAdReady();
        } catch (const std::exception& failure) {
            LogRewardAdFailureOnce(failure.what());
            return false;
        }
    }

    void LogRewardAdFailureOnce(const std::string& reason) {
        if (loggedRewardAdFailure) return;
        loggedRewardAdFailure = true;
        Engine::Log::Error("Cannot tell whether a rewarded video is ready (" + reason +
                               "); special levels are not offered and play goes on to the next level.",
                           this);
    }

    // Reports are fire-and-forget: without an analytics manager the report is dropped with an error
    // rather than stopping the level flow.
    Analytics::AnalyticsManager* AnalyticsForReport(const char* report) {
        auto* analytics = Analytics::AnalyticsManager::Instance();
        if (!analytics)
            Engine::Log::Error(std::string("No AnalyticsManager to send ") + report +
                                   " to, although the level flow settings ask for analytics events.",
                               this);
        return analytics;
    }

    LevelFlowSettings& RequireSettings() const {
        if (LevelFlowSettings* found = settings.Get()) return *found;
        throw Engine::MissingReferenceError("The level controller '" + this->GetName() +
                                            "' has no LevelFlowSettings: add Resources/LevelFlowSettings.json.");
    }
    LevelSeries& Series() const {
        if (LevelSeries* series = RequireSettings().GetLevelSeries()) return *series;
        throw Engine::MissingReferenceError("Missing level series from Level Flow Settings.");
    }
    TInventory& RequireInventory() const {
        if (TInventory* inventory = TInventory::Instance()) return *inventory;
        throw Engine::MissingReferenceError(
            "Missing Inventory on scene. You must have an Inventory for the LevelController to properly work.");
    }
    TLevel& RequireCurrentLevel() const {
        if (TLevel* level = currentLevel.Get()) return *level;
        throw Engine::MissingReferenceError("The level controller '" + this->GetName() + "' has no current level.");
    }
    LevelPhase& RequirePhase(const Engine::Ref<LevelPhase>& phase) const {
        if (LevelPhase* found = phase.Get()) return *found;
        throw Engine::MissingReferenceError("The phase being entered was destroyed during its phase change.");
    }

    static std::vector<Engine::Ref<PhaseComponent>> Refs(const std::vector<PhaseComponent*>& components) {
        return std::vector<Engine::Ref<PhaseComponent>>(components.begin(), components.end());
    }
    static bool Contains(const std::vector<Engine::Ref<PhaseComponent>>& components, const PhaseComponent* component) {
        for (const auto& held : components)
            if (held.Get() == component) return true;
        return false;
    }

    std::unique_ptr<LvlCData> lvlCData;
    bool loggedRewardAdFailure = false;
    std::vector<const Level*> reportedUnplayable;
};

}  // namespace Marlow::Trellis::Levels
