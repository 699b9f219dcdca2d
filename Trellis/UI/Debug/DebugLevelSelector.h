#pragma once
// DebugLevelSelector: a development menu with a button per level of the active series (and one more
// for the special variant of each level that has one). A press loads that level at once through the
// game's level controller (LoadLevel) and hides the menu.
//
// Before its first frame it fills Holder with instances of ButtonTemplate, in series order: for each
// level a normal entry labelled with the level asset's name, then, when the level has SpecialAfterLevel,
// a special entry labelled name + "_" + SpecialType. Without a level series in the LevelFlowSettings it
// logs "Missing level series from Level Flow Settings." and the menu stays empty.
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Trellis/Levels/Level.h"

namespace Marlow::Trellis::UI {

class DebugLevelSelector : public Engine::Component {
public:
    // The menu's root, hidden after a choice.
    Engine::Ref<Engine::Entity> DevMenu;
    // Instantiated once per entry; its first Text in its children gets the label.
    Engine::Ref<Engine::Template> ButtonTemplate;
    // Parent of the created buttons.
    Engine::Ref<Engine::Entity> Holder;

    // The created buttons, in order.
    const std::vector<Engine::Ref<Engine::UI::Button>>& Buttons() const { return buttons; }

    void ChangeLevel(Levels::Level* level, bool isSpecial);

protected:
    DebugLevelSelector() = default;

    void Start() override;
    virtual void LoadLevel(Levels::Level* level, bool isSpecial) = 0;

private:
    void CreateLevelButton(Levels::Level* level, bool makeSpecial);

    std::vector<Engine::Ref<Engine::UI::Button>> buttons;
};

}  // namespace Marlow::Trellis::UI
