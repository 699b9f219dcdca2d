/*
 * Draws the day as a pool of icons that grows on demand. Both update methods follow the same
 * order: resolve the settings, make enough icons, assign sprites, then pop the newest completed
 * icon when animating. That order matters, since the sprites and the pop work on the entries in
 * currentIcons that CreateIcons has prepared. They differ at the end: UpdateState returns without
 * waiting for the pop, while UpdateStateRoutine awaits it.
 */
#include "Trellis/UI/DayProgress/IconDayProgressUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::UI {

void IconDayProgressUI::Awake() {
    if (!LayoutGroup) return;
    Engine::Transform* holder = LayoutGroup->GetTransform();
    // Counting down keeps the remaining indices valid even if a destroyed child leaves its parent
    // at once.
    for (int i = holder->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(holder->GetChild(i)->GetEntity());
}

// The widget's own IconSettings take precedence over the global instance.
DayProgressIconSettings& IconDayProgressUI::RequireIconSettings() const {
    if (IconSettings) return *IconSettings;
    return DayProgressIconSettings::RequireGlobalInstance();
}

void IconDayProgressUI::CreateIcons(int levelCountInDay) {
    if (!LayoutGroup) throw Engine::MissingReferenceError("The day progress '" + GetName() + "' has no LayoutGroup.");
    // The pool only grows. After a day of 5 levels, a day of 3 makes nothing new and the loop
    // below deactivates icons 3 and 4; a later day of 6 adds one icon and reactivates those two.
    while (static_cast<int>(currentIcons.size()) < levelCountInDay) {
        Engine::UI::Image* icon = Engine::Instantiate<Engine::UI::Image>(IconTemplate, LayoutGroup->GetTransform());
        if (!icon)
            throw Engine::MissingReferenceError("The day progress '" + GetName() +
                                                "' has no IconTemplate with a UI image at its root.");
        currentIcons.emplace_back(icon);
    }
    // Icons destroyed elsewhere leave a null entry, which is skipped and not replaced, so the
    // other icons keep their indices.
    for (int i = 0; i < static_cast<int>(currentIcons.size()); ++i)
        if (Engine::UI::Image* icon = currentIcons[i].Get()) icon->GetEntity()->SetActive(i < levelCountInDay);
}

void IconDayProgressUI::UpdateIcons(int currentLevelInDayIndex, int currentDayIndex,
                                    const DayProgressIconSettings& iconSettings) {
    // Held by value because IconOverrides() returns a temporary copy: a reference to a strategy's
    // sprite would dangle once the loop is over.
    Engine::Ref<Engine::Sprite> empty = iconSettings.emptyLevelSprite;
    for (const DayProgressIconOverrideStrategy& strategy : iconSettings.IconOverrides()) {
        // The condition is tested once for the whole row, with the current day and level, so the
        // empty icons all get the same sprite. A strategy without a condition never applies.
        if (strategy.Condition() && strategy.Condition()->IsMet(currentDayIndex, currentLevelInDayIndex)) {
            empty = strategy.EmptyLevelSprite();
            break;
        }
    }
    // With a level index of 2 in a day of 5, icons 0 and 1 get the completed sprite and icons 2 to
    // 4 the empty one. Deactivated pool icons are assigned as well.
    for (int i = 0; i < static_cast<int>(currentIcons.size()); ++i)
        if (Engine::UI::Image* icon = currentIcons[i].Get())
            icon->sprite = i < currentLevelInDayIndex ? iconSettings.completedLevelSprite : empty;
}

std::optional<Engine::Sequence> IconDayProgressUI::AnimateLastIcon(int currentLevelInDayIndex,
                                                                   const DayProgressIconSettings& iconSettings) {
    // The index counts completed levels, so the newest completed icon sits one before it: index 3
    // pops icon 2. Index 0, an index past the pool or a destroyed icon gives no animation.
    const int index = currentLevelInDayIndex - 1;
    if (index < 0 || index >= static_cast<int>(currentIcons.size()) || !currentIcons[index]) return std::nullopt;
    Engine::Transform* transform = currentIcons[index]->GetTransform();
    const glm::vec3 scale = transform->localScale;
    // The pop starts from half size. With a resting scale of 1 and the default settings it goes
    // from 0.5 to 1.35 in 0.21 seconds, then back to 1 in 0.09.
    transform->localScale = scale * 0.5f;
    Engine::Ref<Engine::Transform> target(transform);
    // Used for both completion and kill, so a pop that is cut short still ends at the resting
    // scale. The Ref lets the callback find the transform gone and do nothing.
    auto restore = [target, scale] {
        if (target) target->localScale = scale;
    };
    const float duration = iconSettings.iconAnimationDuration;
    return Engine::Tweens::Sequence()
        .Append(Engine::Tweens::Scale(transform, scale * iconSettings.iconAnimationScale, duration * 0.7f))
        .Append(Engine::Tweens::Scale(transform, scale, duration * 0.3f))
        .OnComplete(restore)
        .OnKill(restore);
}

void IconDayProgressUI::UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) {
    const DayProgressIconSettings& iconSettings = RequireIconSettings();
    CreateIcons(levelCountInDay);
    UpdateIcons(currentLevelInDayIndex, currentDayIndex, iconSettings);
    // At index 0 no level is completed yet, so there is nothing to pop.
    if (currentLevelInDayIndex > 0 && animate) AnimateLastIcon(currentLevelInDayIndex, iconSettings);
}

Engine::Routine IconDayProgressUI::UpdateStateRoutine(int currentLevelInDayIndex, int currentDayIndex,
                                                      int levelCountInDay, bool animate) {
    const DayProgressIconSettings& iconSettings = RequireIconSettings();
    CreateIcons(levelCountInDay);
    UpdateIcons(currentLevelInDayIndex, currentDayIndex, iconSettings);
    if (currentLevelInDayIndex > 0 && animate)
        if (std::optional<Engine::Sequence> pop = AnimateLastIcon(currentLevelInDayIndex, iconSettings))
            co_await pop->WaitForCompletion();
}

}  // namespace Marlow::Trellis::UI
