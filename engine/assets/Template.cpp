/*
 * Turns registered builder functions into entity trees. Templates passes builders to the
 * application's AssetDatabase under a path, and Instantiate later runs one through Build, which
 * throws when there is no builder or it returns no entity.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace Engine {

Template::Template(std::string p, Builder b) : path(std::move(p)), builder(std::move(b)) {
    // The name is the part after the last slash: "Prefabs/Tile" gives "Tile", and a path without a
    // slash is used whole.
    auto slash = path.find_last_of('/');
    SetName(slash == std::string::npos ? path : path.substr(slash + 1));
}

Entity* Template::Build(Transform* parent) const {
    if (!builder) throw InvalidOperationError("Template '" + path + "' has no builder.");
    Entity* root = builder(parent);
    if (!root) throw InvalidOperationError("The builder of template '" + path + "' returned no entity.");
    return root;
}

void Templates::Register(const std::string& path, Template::Builder builder) {
    Application::Current().GetService<AssetDatabase>().RegisterTemplate(path, std::move(builder));
}

bool Templates::IsRegistered(const std::string& path) {
    return Application::Current().GetService<AssetDatabase>().FindTemplate(path) != nullptr;
}

Entity* Instantiate(const Ref<Template>& original, Transform* parent, bool worldPositionStays) {
    const Template* tmpl = original.Get();
    if (!tmpl) throw ArgumentError("original", "The template to instantiate is null or has been unloaded.");
    // Opened before Build and held until return, so the reparenting below happens inside the scope
    // too.
    ConstructionScope construction;
    // Built at the root its placement is a world placement; reparenting then keeps it or not.
    if (!parent || !worldPositionStays) return tmpl->Build(parent);
    Entity* root = tmpl->Build(nullptr);
    root->SetParent(parent->GetEntity(), true);
    return root;
}

}  // namespace Engine
