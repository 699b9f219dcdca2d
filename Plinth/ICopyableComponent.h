#pragma once
// ICopyableComponent: a component that GeneralUtils::CopyComponent can copy. CopyTo adds a component of
// the object's own runtime type to the destination, copies the fields the type declares into it and
// returns it. A derived class overrides CopyTo again and copies its base's fields too:
//
//   Engine::Component* CopyTo(Engine::Entity& destination) const override {
//       auto* copy = destination.AddComponent<Sparkle>();
//       copy->Speed = Speed;
//       copy->Colour = Colour;
//       return copy;
//   }
namespace Engine {
class Component;
class Entity;
}  // namespace Engine

namespace Marlow::Plinth {

class ICopyableComponent {
public:
    virtual ~ICopyableComponent() = default;
    virtual Engine::Component* CopyTo(Engine::Entity& destination) const = 0;
};

}  // namespace Marlow::Plinth
