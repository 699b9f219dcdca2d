#pragma once
// MwGridLayoutGroup: the engine's GridLayoutGroup that, with DisableInPlayMode set, lays its children out in
// its first frame and is disabled from the second frame on.
#include "engine/ui/GridLayoutGroup.h"

namespace Marlow::Plinth::UI {

class MwGridLayoutGroup : public Engine::UI::GridLayoutGroup {
public:
    bool DisableInPlayMode = false;

protected:
    void Start() override;
};

}  // namespace Marlow::Plinth::UI
