/*
 * Builds a list of buttons from the level series in LevelFlowSettings, each loading its level when
 * clicked. Start walks the series once and CreateLevelButton makes and wires an entry from the
 * template. A click goes through ChangeLevel, which loads the level and then closes the menu.
 */
#include "Trellis/UI/Debug/DebugLevelSelector.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"

namespace Marlow::Trellis::UI {

void DebugLevelSelector::Start() {
    Levels::LevelFlowSettings* settings = Levels::LevelFlowSettings::GlobalInstance();
    Levels::LevelSeries* series = settings ? settings->GetLevelSeries() : nullptr;
    if (!series) {
        Engine::Log::Error("Missing level series from Level Flow Settings.", this);
        return;
    }
    for (const Engine::Ref<Levels::Level>& level : series->GetLevels()) {
        if (!level) continue;
        CreateLevelButton(level.Get(), false);
        // A level with a special one after it gets a second button, labelled with the level's
        // name, an underscore and SpecialType.
        if (level->SpecialAfterLevel) CreateLevelButton(level.Get(), true);
    }
}

void DebugLevelSelector::CreateLevelButton(Levels::Level* level, bool makeSpecial) {
    const std::string label = makeSpecial ? level->GetName() + "_" + level->SpecialType : level->GetName();
    // Created without a parent and moved under Holder afterwards; when Holder is not set the entry
    // stays where it was made.
    Engine::Entity* entry = Engine::Instantiate(ButtonTemplate, nullptr, false);
    if (!entry) {
        Engine::Log::Error("The debug level selector has no button template to make '" + label + "' from.", this);
        return;
    }
    entry->SetName(label);
    if (auto* text = entry->GetComponentInChildren<Engine::UI::Text>(true)) text->text = label;
    if (Engine::Entity* holder = Holder.Get()) entry->SetParent(holder, false);
    auto* button = entry->GetComponentInChildren<Engine::UI::Button>(true);
    if (!button) {
        Engine::Log::Error("The debug level selector's button template has no Button.", this);
        return;
    }
    // The listener holds Refs instead of raw pointers and tests both on each click, so a click
    // after the selector or the level is gone does nothing.
    const Engine::Ref<DebugLevelSelector> self(this);
    const Engine::Ref<Levels::Level> chosen(level);
    button->onClick.AddListener([self, chosen, makeSpecial] {
        if (self && chosen) self->ChangeLevel(chosen.Get(), makeSpecial);
    });
    buttons.emplace_back(button);
}

// The menu is hidden only after LoadLevel returns, so it stays open if that call throws.
void DebugLevelSelector::ChangeLevel(Levels::Level* level, bool isSpecial) {
    LoadLevel(level, isSpecial);
    if (Engine::Entity* menu = DevMenu.Get()) menu->SetActive(false);
}

}  // namespace Marlow::Trellis::UI
