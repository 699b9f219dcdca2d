/*
 * Reads a pause length and waits that many seconds.
 */
#include "Plinth/SimpleAnimations/AnimationWait.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationWait::Read(const Engine::JsonReader& json) {
    json.Get("Duration", Duration);
    // Written as a negated comparison so that NaN is refused too; 0 is allowed.
    if (!(Duration >= 0.0f)) json.Field("Duration").FailWith("a duration must be 0 or more seconds");
}

Engine::Routine AnimationWait::DoAnimation() { co_await Engine::WaitForSeconds(Duration); }

}  // namespace Marlow::Plinth::SimpleAnimations
