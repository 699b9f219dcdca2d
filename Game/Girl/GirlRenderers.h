#pragma once
// GirlRenderers: the renderer of each face slot on a girl template; any slot may be empty.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "Game/Girl/GirlSlotRecord.h"

struct GirlRenderers : GirlSlotRecord<Engine::Ref<Engine::Renderer>> {};
