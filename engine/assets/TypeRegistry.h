#pragma once
// TypeRegistry: constructs objects by the type name written in JSON ("type": "FadeTransition").
//
//   Engine::TypeRegistry::Register<FadeTransition, ITransition>("FadeTransition");
//
// A name is registered for a base: polymorphic lists of that base (JsonReader::GetPolymorphicList) and
// fields holding a std::shared_ptr<Base> may then name it. Data asset classes registered this way can
// also be loaded as any of their bases (Resources::Load<Base> of a file whose type is the derived name).
// Registration is type information, made once at start-up; registering a name again replaces it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Engine {

class TypeRegistry {
public:
    template <typename Derived, typename Base>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Base, Derived>, "Derived must derive from Base");
        static_assert(std::is_default_constructible_v<Derived> && !std::is_abstract_v<Derived>,
                      "a registered type must be default-constructible");
        Factories<Base>()[name] = [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); };
        if constexpr (std::is_base_of_v<DataAsset, Derived>)
            RegisterAsset(name, [] { return std::unique_ptr<DataAsset>(std::make_unique<Derived>()); });
    }

    // A new object of the type registered under this name for Base; null when none is.
    template <typename Base>
    static std::unique_ptr<Base> Create(const std::string& name) {
        auto& factories = Factories<Base>();
        auto it = factories.find(name);
        return it == factories.end() ? nullptr : it->second();
    }

    template <typename Base>
    static bool IsRegistered(const std::string& name) {
        return Factories<Base>().count(name) > 0;
    }

    // Names registered for Base, sorted (for messages).
    template <typename Base>
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, make] : Factories<Base>()) names.push_back(name);
        return names;
    }

    // A data asset of the class registered under this name, whatever base it was registered for.
    static std::unique_ptr<DataAsset> CreateAsset(const std::string& name);

private:
    template <typename Base>
    static std::map<std::string, std::function<std::unique_ptr<Base>()>>& Factories() {
        static std::map<std::string, std::function<std::unique_ptr<Base>()>> factories;
        return factories;
    }
    static void RegisterAsset(const std::string& name, std::function<std::unique_ptr<DataAsset>()> make);
};

}  // namespace Engine
