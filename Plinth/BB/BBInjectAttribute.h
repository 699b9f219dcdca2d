#pragma once
// BBInject<T>: marks a field that an InjectFromBB override fills from the blackboard. It is an
// Engine::Ref<T> (null once the object is destroyed); the mark documents intent and nothing reads it.
//
//   BBInject<TilesController> tilesController;
#include "engine/core/Ref.h"

namespace Marlow::Plinth::BB {

template <typename T>
using BBInject = Engine::Ref<T>;

}  // namespace Marlow::Plinth::BB
