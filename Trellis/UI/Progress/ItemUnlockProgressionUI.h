/*
 * Refresh turns the last completed level into a fraction between two reward levels, working in
 * list indices with -1 for no such level. It looks ahead for the next locked reward first, since
 * the search back has to leave that level out. Without animation it writes icon, label and bar at
 * once; with it, one coroutine counts the label while another fills the bar and then settles the
 * icon. Both ways go through SetupItemIcon, which decides from the fraction alone whether the
 * reward looks earned.
 */
#pragma once
// ItemUnlockProgressionUI<TInventory>: how close the player is to the next level reward: a bar from the
// previous reward level to the next one whose reward TInventory has not unlocked, that reward's icon
// (tinted as earned and shaken at 100%) and a percentage. Every Refresh recomputes from the levels and
// the inventory. The bar is hidden until the first Refresh that finds a reward ahead.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/Levels/Level.h"
#include "Trellis/UI/Flash/AnimatedCounter.h"
#include "Trellis/UI/Progress/ItemUnlockProgressionUISettings.h"
#include "Trellis/UI/Progress/ProgressBar.h"
#include "engine/core/Color.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marlow::Trellis::UI {

namespace detail {
// |1 - p| within a relative float tolerance.
inline bool IsApproximatelyOne(float p) {
    // The fraction comes out of a float division, so it is not compared with 1 exactly. Near 1 the
    // allowed gap is about 0.000001, so 0.99 does not pass.
    return std::fabs(1.0f - p) <
           std::max(1e-6f * std::max(std::fabs(p), 1.0f), 8.0f * std::numeric_limits<float>::min());
}
}  // namespace detail

template <typename TInventory>
class ItemUnlockProgressionUI : public Plinth::SettingsAwareBehaviour<ItemUnlockProgressionUISettings> {
public:
    using LevelList = std::vector<Engine::Ref<Levels::Level>>;

    Engine::Ref<UI::ProgressBar> ProgressBar;
    Engine::Ref<Engine::UI::Image> ItemImage;
    Engine::Ref<Engine::ParticleSystem> ItemObtainedParticleSystem;
    Engine::Ref<AnimatedCounter> ProgressText;
    Engine::Color TintDisabledItemColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color TintEnabledItemColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Refresh(const LevelList& levels, int lastCompletedLevelIndex, bool animate = false) {
        const int next = IndexOf(levels, FindNextLevelWithUnlocks(lastCompletedLevelIndex, levels));
        const int prev = FindPreviousLevelWithUnlocks(lastCompletedLevelIndex, next, levels);
        // With no locked reward ahead only the bar is hidden; icon and label keep what they last
        // showed.
        if (next == -1) {
            if (ProgressBar) ProgressBar->Hide();
            return;
        }
        if (ProgressBar) ProgressBar->Show();
        const float completion = GetCompletionPercent(static_cast<float>(lastCompletedLevelIndex),
                                                      static_cast<float>(prev), static_cast<float>(next));
        // The reward needs no null check here, because the search ahead returns only levels that
        // have one.
        if (ItemImage) ItemImage->sprite = levels[next]->LevelReward()->GetIcon();
        if (!animate) {
            SetupItemIcon(completion);
            if (Engine::UI::Text* text = Label()) text->text = std::to_string(Percent(completion)) + "%";
            if (ProgressBar) ProgressBar->Fill(completion);
            return;
        }
        // The animation starts from the fraction of one level earlier. With rewards at 2 and 6 and
        // level 6 just completed, it runs from (5 - 2) / 4 = 0.75 to (6 - 2) / 4 = 1, and the
        // label from 75% to 100%.
        const float current = GetCompletionPercent(static_cast<float>(lastCompletedLevelIndex - 1),
                                                   static_cast<float>(prev), static_cast<float>(next));
        if (ProgressText && ProgressBar) {
            // Duration and ease come from the bar's settings instead of the counter's own, so the
            // number is paced by the bar's configuration.
            const ProgressBarSettings& bar = ProgressBar->RequireSettings();
            StartCoroutine(ProgressText->Count(Percent(current), Percent(completion), bar.AnimatedFillDuration(),
                                               bar.Ease(), "{0}%"));
        }
        StartCoroutine(AnimateFill(current, completion));
    }

    // The first level from the last completed one on whose reward is not unlocked yet; null if none.
    Levels::Level* FindNextLevelWithUnlocks(int lastCompletedLevel, const LevelList& levels) const {
        TInventory* inventory = TInventory::Instance();
        // Starts at the last completed level itself, not the one after it: its reward may still be
        // locked, and the fraction is then 1. A negative index, with nothing completed yet, starts
        // at level 0.
        for (int i = std::max(lastCompletedLevel, 0); i < static_cast<int>(levels.size()); ++i) {
            Levels::Level* level = levels[i].Get();
            Inventory::IDisplayableInventoryItem* reward = level ? level->LevelReward() : nullptr;
            // Without an inventory instance every reward counts as locked.
            if (reward && !(inventory && inventory->IsUnlocked(reward))) return level;
        }
        return nullptr;
    }

    // The nearest level at or before the last completed one, other than the next, that has a reward.
    int FindPreviousLevelWithUnlocks(int lastCompletedLevel, int nextLevelWithUnlocks, const LevelList& levels) const {
        const int last = static_cast<int>(levels.size()) - 1;
        // The start is clamped at both ends: an index past the list begins at its last level, and
        // an empty list skips the loop and gives -1.
        for (int i = std::min(std::max(lastCompletedLevel, 0), last); i >= 0; --i) {
            // When the last completed level is also the next reward, accepting it here would make
            // both ends equal and the fraction 0 / 0.
            if (i == nextLevelWithUnlocks) continue;
            if (levels[i] && levels[i]->LevelReward()) return i;
        }
        return -1;
    }

    // The two reward indices must differ. With no earlier reward the previous one is -1, so level
    // 0 counts as a full step: level 1 completed and the next reward at 3 give (1 + 1) / (3 + 1) =
    // 0.5. The floor of -1 matters for the animated start, which asks for one level below the last
    // completed.
    static float GetCompletionPercent(float lastCompletedLevel, float previousLevelWithUnlocks, float nextLevelWithUnlocks) {
        return (std::max(lastCompletedLevel, -1.0f) - previousLevelWithUnlocks) /
               (nextLevelWithUnlocks - previousLevelWithUnlocks);
    }

    Engine::Routine AnimateFill(float currentPercent, float completionPercent) {
        const ItemUnlockProgressionUISettings& settings = RequireSettings();
        // Icon and bar go to the old fraction before the wait, so a reward earned just now keeps
        // its disabled tint until the fill has ended. Without a bar nothing is awaited and the
        // final state follows at once.
        SetupItemIcon(currentPercent);
        if (ProgressBar) ProgressBar->Fill(currentPercent);
        settings.ProgressFillSound().Play();
        if (ProgressBar) co_await ProgressBar->AnimateFillRoutine(completionPercent);
        // Requires a rise as well as a full bar, so a run from 1 to 1 plays no end sound or
        // haptic.
        if (completionPercent > currentPercent && detail::IsApproximatelyOne(completionPercent)) {
            settings.ProgressEndSound().Play();
            if (settings.ProgressEndHaptic()) settings.ProgressEndHaptic()->Play();
        }
        SetupItemIcon(completionPercent);
    }

    void SetupItemIcon(float completionPercent) {
        Engine::Entity* particles = ItemObtainedParticleSystem ? ItemObtainedParticleSystem->GetEntity() : nullptr;
        // Each call with a full fraction shakes the icon and plays the particles again, also from
        // a Refresh without animation.
        if (detail::IsApproximatelyOne(completionPercent)) {
            if (ItemImage) {
                ItemImage->color = TintEnabledItemColor;
                Engine::Tweens::ShakeScale(ItemImage->GetTransform(), RequireSettings().ItemUnlockedWobbleDuration(),
                                           0.2f, 10, 0.0f, true);
            }
            if (particles) {
                particles->SetActive(true);
                ItemObtainedParticleSystem->Play();
            }
        } else {
            if (ItemImage) ItemImage->color = TintDisabledItemColor;
            if (particles) particles->SetActive(false);
        }
    }

protected:
    void Awake() override {
        if (ProgressBar) ProgressBar->Hide();
    }

private:
    static int IndexOf(const LevelList& levels, const Levels::Level* level) {
        // Compares pointers, and a null level matches nothing, so a search that found no reward
        // becomes -1.
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            if (level && levels[i].Get() == level) return i;
        return -1;
    }
    // Truncated toward zero, as the label shows it.
    static int Percent(float fraction) { return static_cast<int>(fraction * 100.0f); }
    Engine::UI::Text* Label() const { return ProgressText ? ProgressText->Text.Get() : nullptr; }
};

}  // namespace Marlow::Trellis::UI
