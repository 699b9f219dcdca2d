#pragma once
// The runner's one-argument events. Content may author listeners of them (SerializableEvent).
#include "Plinth/SerializableEvent.h"

namespace Marlow::Trellis::Runner {

class Fader;
class Hazard;
class PowerUp;
class RunnerController;

class HazardEvent : public Plinth::SerializableEvent<Hazard*> {};
class PowerUpEvent : public Plinth::SerializableEvent<PowerUp*> {};
class FaderEvent : public Plinth::SerializableEvent<Fader*> {};
class RunnerControllerEvent : public Plinth::SerializableEvent<RunnerController*> {};

}  // namespace Marlow::Trellis::Runner
