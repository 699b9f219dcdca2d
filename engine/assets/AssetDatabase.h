#pragma once
// AssetDatabase: the loaded assets of the running application (an Application service; Resources is its
// front door). It owns every asset it loads, one instance per path, until UnloadUnusedAssets frees those
// that no Ref outside the database holds, or until the application ends.
//
// Paths: "Data/Levels/Day1/Level1" is the data asset <root>/Resources/Data/Levels/Day1/Level1.json;
// a path whose extension has a registered loader ("art/tiles/Wax.svg") is the file <root>/<path>, else
// <root>/Resources/<path>; a path registered as a template is that template.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Turns a file into an asset; throws (AssetFormatError or any std::exception) when it cannot.
// `file` is the file found, `path` the path the asset was asked for by.
using AssetLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& path)>;

// What a Load call asks for: T's short name, how to make a T (data assets), and the is-a-T test.
struct AssetType {
    const std::string* name;
    std::unique_ptr<DataAsset> (*make)();  // null when T is not a concrete data asset
    bool (*accepts)(const Object*);
};

template <typename T>
const AssetType& AssetTypeOf() {
    static const AssetType type{
        &ShortTypeName<T>(),
        [] {
            if constexpr (std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T> &&
                          !std::is_abstract_v<T>)
                return +[]() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
            else
                return static_cast<std::unique_ptr<DataAsset> (*)()>(nullptr);
        }(),
        [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
    };
    return type;
}

class JsonReader;

// Something wrong in a data file that did not stop it loading.
struct ContentNote {
    enum class Kind {
        UnreadKey,     // a key nothing reads (a misspelt key leaves its default in place); logged as a warning
        MissingAsset,  // a reference to an asset that does not load; that load logged why
    };
    Kind kind;
    std::string file;
    std::string pointer;  // JSON pointer of the key or of the reference
    std::string path;     // the missing asset's path
};

class AssetDatabase : public Service {
public:
    AssetDatabase();
    ~AssetDatabase() override;

    // Default: ContentFolder::Default() (the environment's GLEAM_CONTENT_DIR, else beside the executable).
    void SetContentRoot(std::filesystem::path root) { contentRoot = std::move(root); }
    const std::filesystem::path& ContentRoot() const { return contentRoot; }

    // The asset at path if it is of the asked type; otherwise null, with the reason logged.
    Object* Load(const std::string& path, const AssetType& type);
    // Frees every asset whose handle nothing but the asset itself holds, repeatedly, so assets only
    // referenced by freed assets go too. Returns how many were freed.
    int UnloadUnusedAssets();
    bool IsLoaded(const std::string& path) const;
    std::size_t LoadedCount() const { return assets.size(); }

    void RegisterTemplate(const std::string& path, Template::Builder builder);
    const Template::Builder* FindTemplate(const std::string& path) const;

    // Takes note of what a reader of a whole file left unread or could not resolve (data assets read
    // here; loaders of other JSON files call it after reading).
    void NoteRead(const JsonReader& root);
    // Every note since the application started, in the order the files were read.
    const std::vector<ContentNote>& ContentNotes() const { return notes; }

    // Loaders are code, shared by every application; registering an extension again replaces its loader.
    static void RegisterLoader(const std::string& extension, AssetLoader loader);
    static bool HasLoader(const std::string& extension);

private:
    Object* Accept(Object* asset, const std::string& path, const AssetType& type) const;
    Object* LoadJson(const std::string& path, const AssetType& type);
    Object* LoadFile(const std::string& path, const std::string& extension, const AssetType& type);
    Object* Store(const std::string& path, std::unique_ptr<Object> asset);

    std::filesystem::path contentRoot;
    std::unordered_map<std::string, std::unique_ptr<Object>> assets;
    std::unordered_map<std::string, Template::Builder> templates;
    std::vector<ContentNote> notes;
};

}  // namespace Engine
