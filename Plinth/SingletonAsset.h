#pragma once
// SingletonAsset<T>: a data asset of which one instance per type is loaded from the built-in resources,
// found at the path named by T's short name ("LevelFlowSettings" is Resources/LevelFlowSettings.json).
//
//   class ResourceLocator : public Marlow::Plinth::SingletonAsset<ResourceLocator> { ... };
//   if (ResourceLocator* locator = ResourceLocator::GlobalInstance()) ...
//
// GlobalInstance() is null while the resource is missing and tries again on the next call. Once loaded
// it stays loaded: the cached reference keeps it from UnloadUnusedAssets. Main thread only.
#include <string>
#include <type_traits>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Marlow::Plinth {

template <typename T>
class SingletonAsset : public Engine::DataAsset {
public:
    static T* GlobalInstance() {
        if (!instance) instance = Engine::Resources::Load<T>(GetAssetName());
        return instance.Get();
    }

    // The global instance for code that cannot go on without it; a missing resource throws an error
    // naming the file to add.
    static T& RequireGlobalInstance() {
        if (T* loaded = GlobalInstance()) return *loaded;
        throw Engine::MissingReferenceError("The asset '" + GetAssetName() + "' is missing: add Resources/" +
                                            GetAssetName() + ".json to the content.");
    }

    static const std::string& GetAssetName() { return Engine::ShortTypeName<T>(); }

protected:
    SingletonAsset() = default;

private:
    inline static Engine::Ref<T> instance;
};

}  // namespace Marlow::Plinth
