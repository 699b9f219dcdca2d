#pragma once
// FlashEffect: the framework's full-screen flash, a persistent singleton made at start-up (see
// RegisterFlashStartup) unless the first scene holds one. Its operations are FlashEffectBehaviour's.
//
//   Marlow::Trellis::UI::FlashEffect::Instance()->Flash();
//
// When it is created it takes the global FlashEffectSettings as `settings` and, when no canvas was set,
// builds its own overlay under its entity:
//   [FlashEffect]
//     Canvas         a canvas (and canvas scaler) copied from the first root entity of the active scene
//                    that has a canvas scaler; plain defaults when there is none
//       Flash Effect a full-screen image with a canvas of its own; it catches no taps
// Either way the overlay canvas sorts above every other canvas and is hidden until a flash runs.
#include "engine/ui/Canvas.h"
#include "Plinth/SingletonBehaviour.h"
#include "Trellis/UI/Flash/FlashEffectBehaviour.h"

namespace Marlow::Trellis::UI {

class FlashEffect : public FlashEffectBehaviour<Plinth::SingletonBehaviour<FlashEffect>> {
protected:
    void Awake() override;

private:
    void BuildOverlay();
};

}  // namespace Marlow::Trellis::UI
