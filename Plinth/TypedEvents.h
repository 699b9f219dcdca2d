#pragma once
// Events with one argument, for components to raise and for content to author listeners of
// (see SerializableEvent).
//
//   Marlow::IntEvent OnMoneyChanged;
//   OnMoneyChanged.AddListener(this, &MoneyLabel::OnMoneyChanged);
//   OnMoneyChanged.Invoke(-30);
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "Plinth/SerializableEvent.h"

namespace Marlow {

class BoolEvent : public Plinth::SerializableEvent<bool> {};
class ColorEvent : public Plinth::SerializableEvent<Engine::Color> {};
class FloatEvent : public Plinth::SerializableEvent<float> {};
class EntityEvent : public Plinth::SerializableEvent<Engine::Entity*> {};
class IntEvent : public Plinth::SerializableEvent<int> {};
class StringEvent : public Plinth::SerializableEvent<std::string> {};
class TransformEvent : public Plinth::SerializableEvent<Engine::Transform*> {};
class Vector2Event : public Plinth::SerializableEvent<glm::vec2> {};
class Vector3Event : public Plinth::SerializableEvent<glm::vec3> {};

}  // namespace Marlow
