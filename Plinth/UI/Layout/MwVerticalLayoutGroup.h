#pragma once
// MwVerticalLayoutGroup: the engine's VerticalLayoutGroup that, with DisableInPlayMode set, lays its children out in
// its first frame and is disabled from the second frame on.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Marlow::Plinth::UI {

class MwVerticalLayoutGroup : public Engine::UI::VerticalLayoutGroup {
public:
    bool DisableInPlayMode = false;

protected:
    void Start() override;
};

}  // namespace Marlow::Plinth::UI
