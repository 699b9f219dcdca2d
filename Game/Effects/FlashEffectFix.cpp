/*
 * Prepares the inherited flash canvas on Awake; the flashing itself is inherited.
 */
#include "Game/Effects/FlashEffectFix.h"

void FlashEffectFix::Awake() { PrepareCanvas(); }
