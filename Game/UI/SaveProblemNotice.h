#pragma once
// SaveProblemNotice: a line on screen while the game's progress cannot be saved (a full disk, a store
// that cannot be written), so the player is not left to find it in a log. It follows the stored
// preferences every frame: once saving works again (room on the disk), the line goes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SaveProblemNotice : public Engine::Component {
public:
    // The line, on an entity of its own that is shown only while there is a problem.
    Engine::Ref<Engine::UI::Text> NoticeText;

protected:
    void Update() override;

private:
    std::string shown;
};
