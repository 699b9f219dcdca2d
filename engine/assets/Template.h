#pragma once
// Template: an entity tree made by code (a prefab), registered by path and instantiated by running its builder.
//
//   Engine::Templates::Register("Prefabs/Tile", [](Engine::Transform* parent) {
//       Engine::Entity* e = Engine::Entity::Create("Tile", parent);
//       e->AddComponent<Tile>()->Kind = TileType::Wax;   // fields set here are in place before Awake
//       return e;
//   });
//   Engine::Ref<Engine::Template> tile = Engine::Resources::Load<Engine::Template>("Prefabs/Tile");
//   Tile* t = Engine::Instantiate<Tile>(tile, board->GetTransform());
//
// Templates are registered with the running application (like scenes) and die with it.
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {

class Transform;

class Template : public Object {
public:
    // Builds the tree under parent (null: at the root of the scene new entities go to) and returns its root.
    using Builder = std::function<Entity*(Transform* parent)>;

    Template(std::string path, Builder builder);
    const std::string& Path() const { return path; }
    // Runs the builder; callers hold a ConstructionScope (Instantiate does).
    Entity* Build(Transform* parent) const;

private:
    std::string path;
    Builder builder;
};

namespace Templates {
// Registers (or replaces) the template at this path with the running application.
void Register(const std::string& path, Template::Builder builder);
bool IsRegistered(const std::string& path);
}  // namespace Templates

// A new instance of the template under parent (null: at the scene root). With worldPositionStays the
// template's own placement is kept in world space, otherwise it is taken as local to the parent.
// Callbacks (Awake, OnEnable) run once the whole tree is built. A null template is an ArgumentError.
Entity* Instantiate(const Ref<Template>& original, Transform* parent = nullptr, bool worldPositionStays = false);

// The same, returning the root's T; logs an error, destroys the instance and returns null when the root
// has no T.
template <typename T>
T* Instantiate(const Ref<Template>& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    Entity* instance = Instantiate(original, parent, worldPositionStays);
    if (!instance) return nullptr;
    if (T* component = instance->GetComponent<T>()) return component;
    Log::Error("Template '" + original->Path() + "' has no " + ShortTypeName<T>() + " on its root '" +
                   instance->GetName() + "'.",
               original.Get());
    Object::Destroy(instance);
    return nullptr;
}

}  // namespace Engine
