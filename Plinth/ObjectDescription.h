#pragma once
// The text form of an engine object in messages: "Name (ShortTypeName)", or "null" when there is none.
#include <string>

#include "engine/core/Object.h"

namespace Marlow::Plinth {

std::string DescribeObject(const Engine::Object* object);

}  // namespace Marlow::Plinth
