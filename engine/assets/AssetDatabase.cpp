/*
 * Turns an asset path into one shared live object. Load tidies the path and tries, in order, the
 * map of loaded assets, the registered templates, a loader chosen by extension, and last a JSON
 * data asset. What gets built is put in the map by Store, and Accept decides whether the caller's
 * type may have it. LoadFile stores an asset once its loader has returned, while LoadJson stores
 * it before reading and has to take it out again if reading fails. The failures that these steps
 * detect are logged and come back as null.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#ifndef GLEAM_DEFAULT_CONTENT_DIR
#define GLEAM_DEFAULT_CONTENT_DIR "content"
#endif

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Built on first use, so a loader can be registered from another file's static initialiser,
// whatever order those run in.
std::map<std::string, AssetLoader>& Loaders() {
    static std::map<std::string, AssetLoader> loaders;
    return loaders;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char outside ASCII may hold,
    // hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "./a//b/" and "/a/b" are "a/b"; backslashes count as slashes.
std::string Normalize(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = i;
        while (j < path.size() && path[j] != '/' && path[j] != '\\') ++j;
        std::string_view part(path.data() + i, j - i);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        // j stops on a separator or at the end, so this steps past the separator; two in a row
        // give an empty part, which is dropped above.
        i = j + 1;
    }
    return out;
}

// The extension of the last path component, lower case, with its dot ("" when there is none).
std::string ExtensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/Wax" has no extension, and neither
    // has "Wax." with nothing after its dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size()) return {};
    return Lower(path.substr(dot));
}

std::string LastComponent(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // A leading dot is part of the name, so ".hidden" stays whole while "art/Wax.svg" gives "Wax".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string ParseProblem(const std::string& what) {
    // The search for ": " starts at "column ", so a colon earlier in the message can't cut it
    // short; a message with no ": " is returned whole.
    auto column = what.find("column ");
    auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

bool ReadWholeFile(const fs::path& file, std::string& text) {
    // Binary mode keeps the bytes as they are in the file, so the parser's byte offsets count the
    // same characters that the error position is worked out from.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

AssetDatabase::AssetDatabase() { contentRoot = ContentFolder::Default(); }

AssetDatabase::~AssetDatabase() {
    // Assets may hold references to one another; free them while the map still stands.
    while (!assets.empty()) {
        // The entry leaves the map before its asset dies, so a destructor that reaches the
        // database doesn't meet a half-destroyed entry; begin() is taken anew on each round.
        auto node = assets.extract(assets.begin());
        node.mapped().reset();
    }
}

void AssetDatabase::RegisterLoader(const std::string& extension, AssetLoader loader) {
    // "SVG", "svg" and ".svg" all become ".svg", the form ExtensionOf returns and Load looks up.
    std::string ext = Lower(extension);
    if (!ext.empty() && ext[0] != '.') ext = "." + ext;
    Loaders()[ext] = std::move(loader);
}

bool AssetDatabase::HasLoader(const std::string& extension) { return Loaders().count(Lower(extension)) > 0; }

void AssetDatabase::RegisterTemplate(const std::string& path, Template::Builder builder) {
    std::string key = Normalize(path);
    templates[key] = std::move(builder);
    // A loaded Template of the old builder would go on building the old tree.
    auto it = assets.find(key);
    if (it != assets.end() && dynamic_cast<Template*>(it->second.get())) {
        // The dead entry stays in the map until the next Load of this path erases it and builds a
        // Template from the new builder.
        Object::DestroyImmediate(it->second.get());
    }
}

const Template::Builder* AssetDatabase::FindTemplate(const std::string& path) const {
    auto it = templates.find(Normalize(path));
    return it == templates.end() ? nullptr : &it->second;
}

bool AssetDatabase::IsLoaded(const std::string& path) const {
    auto it = assets.find(Normalize(path));
    return it != assets.end() && Object::IsAlive(it->second.get());
}

Object* AssetDatabase::Accept(Object* asset, const std::string& path, const AssetType& type) const {
    // A mismatch refuses only this request: the asset stays loaded, and a later Load asking for a
    // fitting type gets it.
    if (type.accepts(asset)) return asset;
    Log::Error("Asset '" + path + "' is of type '" + ShortTypeName(typeid(*asset)) + "', expected '" + *type.name + "'.");
    return nullptr;
}

Object* AssetDatabase::Store(const std::string& path, std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    assets[path] = std::move(asset);
    return raw;
}

Object* AssetDatabase::Load(const std::string& requested, const AssetType& type) {
    // The common case first: a path already loaded, asked for exactly as it was stored.
    if (auto it = assets.find(requested); it != assets.end() && Object::IsAlive(it->second.get()))
        return Accept(it->second.get(), requested, type);

    // For example "./Data//X.JSON" becomes "Data/X.JSON" and then "Data/X"; ExtensionOf lowers the
    // case, and 5 is the length of ".json".
    std::string path = Normalize(requested);
    // "Data/X.json" is the data asset "Data/X".
    if (ExtensionOf(path) == ".json") path.resize(path.size() - 5);
    if (path.empty()) {
        Log::Error("Resources::Load was given an empty path (asked for a " + *type.name + ").");
        return nullptr;
    }
    if (auto it = assets.find(path); it != assets.end()) {
        if (Object::IsAlive(it->second.get())) return Accept(it->second.get(), path, type);
        assets.erase(it);  // destroyed by someone: load it afresh
    }
    // Templates come before files, so a registered template hides a file of the same path.
    if (auto it = templates.find(path); it != templates.end()) {
        Object* t = Store(path, std::make_unique<Template>(path, it->second));
        return Accept(t, path, type);
    }
    // An extension with no loader counts as part of a data asset's name: "Data/Level.v2" is then
    // looked for as Resources/Data/Level.v2.json.
    std::string extension = ExtensionOf(path);
    if (!extension.empty() && Loaders().count(extension)) return LoadFile(path, extension, type);
    return LoadJson(path, type);
}

Object* AssetDatabase::LoadFile(const std::string& path, const std::string& extension, const AssetType& type) {
    const fs::path candidates[] = {contentRoot / path, contentRoot / "Resources" / path};
    const fs::path* found = nullptr;
    for (const auto& c : candidates) {
        // With an error code, a folder that can't be examined counts as holding no such file,
        // where the other overload would throw out of Load.
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) {
            found = &c;
            break;
        }
    }
    if (!found) {
        Log::Error("Asset '" + path + "' not found: there is no file '" + candidates[0].string() + "' nor '" +
                   candidates[1].string() + "'.");
        return nullptr;
    }
    const std::string file = found->string();
    std::unique_ptr<Object> asset;
    try {
        // Nothing is in the map yet, so a loader that throws or returns null leaves no entry to
        // remove.
        asset = Loaders()[extension](*found, path);
    } catch (const AssetFormatError& e) {
        Log::Error(e.what());
        return nullptr;
    } catch (const std::exception& e) {
        Log::Error("Asset file '" + file + "' could not be loaded: " + e.what());
        return nullptr;
    } catch (...) {
        Log::Error("Asset file '" + file + "' could not be loaded: its " + extension + " loader failed.");
        return nullptr;
    }
    if (!asset) {
        Log::Error("Asset file '" + file + "' could not be loaded: its " + extension + " loader made nothing.");
        return nullptr;
    }
    // A name the loader gave is kept; the file's name is only the fallback.
    if (asset->GetName().empty()) asset->SetName(LastComponent(path));
    return Accept(Store(path, std::move(asset)), path, type);
}

Object* AssetDatabase::LoadJson(const std::string& path, const AssetType& type) {
    const std::string extension = ExtensionOf(path);
    const fs::path filePath = contentRoot / "Resources" / (path + ".json");
    const std::string file = filePath.string();
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) {
        if (!extension.empty())
            Log::Error("Asset '" + path + "' not found: no loader is registered for '" + extension +
                       "' files and there is no file '" + file + "'.");
        else
            Log::Error("Asset '" + path + "' not found: there is no file '" + file + "'.");
        return nullptr;
    }
    std::string text;
    if (!ReadWholeFile(filePath, text)) {
        Log::Error("Asset file '" + file + "' could not be read.");
        return nullptr;
    }
    nlohmann::json json;
    // "at line L, column C" of the 0-based byte offset `at`.
    auto place = [&text](std::size_t at) {
        // Input that ends too early is reported at or past the last byte; the clamp keeps the
        // iterator arithmetic below inside the text.
        at = std::min(at, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        std::size_t column = (lineStart == std::string::npos || at == 0) ? at + 1 : at - lineStart;
        if (at > 0 && text[at - 1] == '\n') column = 1;
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based and points at the character that broke the parse.
        Log::Error("Malformed JSON in asset file '" + file + "' " + place(e.byte > 0 ? e.byte - 1 : 0) + ": " +
                   ParseProblem(e.what()));
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double ("1e400") is refused with no position: the message quotes it.
        const std::string what = e.what();
        // From a message ending in '1e400' this takes the text between the first and last quote,
        // and the position given is where that text first occurs in the file.
        const std::size_t open = what.find('\''), close = what.rfind('\'');
        const std::size_t at = open != std::string::npos && close > open ? text.find(what.substr(open + 1, close - open - 1))
                                                                        : std::string::npos;
        Log::Error("Malformed JSON in asset file '" + file + "'" + (at == std::string::npos ? "" : " " + place(at)) +
                   ": " + what.substr(what.find(']') + 2));
        return nullptr;
    }
    if (!json.is_object()) {
        Log::Error("Asset file '" + file + "' must hold a JSON object with a \"type\", but holds " +
                   JsonReader::KindOf(json) + ".");
        return nullptr;
    }
    auto typeField = json.find("type");
    if (typeField == json.end() || !typeField->is_string()) {
        Log::Error("Asset file '" + file + "' has no \"type\" string naming its class (expected \"" + *type.name +
                   "\").");
        return nullptr;
    }
    const std::string found = typeField->get<std::string>();
    std::unique_ptr<DataAsset> asset;
    // The asked-for class is made directly, with no need of the registry; another name, such as a
    // subclass of the asked type, goes through the registry and must pass the is-a test.
    if (found == *type.name && type.make) {
        asset = type.make();
    } else {
        asset = TypeRegistry::CreateAsset(found);
        if (asset && !type.accepts(asset.get())) asset.reset();
    }
    if (!asset) {
        Log::Error("Asset file '" + file + "' is of type '" + found + "', expected '" + *type.name + "'.");
        return nullptr;
    }
    asset->SetName(LastComponent(path));
    asset->assetPath = path;
    // Ownership moves to the map next; the object itself doesn't move, so raw stays valid even if
    // nested loads make the map grow.
    DataAsset* raw = asset.get();
    // Stored before reading, so an asset that refers back to this one (directly or not) gets this instance.
    Store(path, std::move(asset));
    try {
        const JsonReader reader(json, file);
        reader.MarkRead("type");  // chose the class
        raw->Read(reader);
        // Runs only after Read has finished, since until then a key may merely not have been
        // reached yet.
        NoteRead(reader);
    } catch (const AssetFormatError& e) {
        Log::Error(e.what());
        // Without this, the next Load would find the half-read asset and return it as good.
        assets.erase(path);
        return nullptr;
    } catch (const std::exception& e) {
        Log::Error("Asset file '" + file + "' could not be read: " + e.what());
        assets.erase(path);
        return nullptr;
    } catch (...) {
        Log::Error("Asset file '" + file + "' could not be read: its " + found + " failed to read it.");
        assets.erase(path);
        return nullptr;
    }
    // No Accept here: both ways of making the asset have already ensured its type.
    return raw;
}

void AssetDatabase::NoteRead(const JsonReader& root) {
    for (const std::string& key : root.UnreadKeys()) {
        Log::Warning("Asset file '" + root.File() + "' has the key \"" + key +
                     "\", which nothing reads: it is ignored (is it misspelt?).");
        notes.push_back({ContentNote::Kind::UnreadKey, root.File(), key, {}});
    }
    for (const UnresolvedReference& reference : root.UnresolvedReferences())
        notes.push_back({ContentNote::Kind::MissingAsset, root.File(), reference.pointer, reference.path});
}

int AssetDatabase::UnloadUnusedAssets() {
    int freed = 0;
    // If A holds the only Ref to B and B is visited first, pass one frees A, pass two frees B, and
    // pass three finds nothing and ends the loop with 2. Assets that hold Refs to each other keep
    // each other loaded.
    for (bool again = true; again;) {
        again = false;
        for (auto it = assets.begin(); it != assets.end();) {
            Object* asset = it->second.get();
            // The asset's own share of its handle is the only one left when no Ref holds it.
            if (!Object::IsAlive(asset) || asset->Handle().use_count() == 1) {
                std::unique_ptr<Object> owned = std::move(it->second);
                it = assets.erase(it);
                owned.reset();  // may release others; the next pass sees them
                ++freed;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

}  // namespace Engine
