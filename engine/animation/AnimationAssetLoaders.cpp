/*
 * Turns a JSON file on disk into a typed asset. One template serves both extensions: it opens and
 * parses the file, lets the new asset fill itself from a reader, then hands that reader to the
 * asset database.
 */
#include "engine/animation/AnimationAssetLoaders.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"

namespace Engine {
namespace {

template <typename T>
std::unique_ptr<Object> LoadJsonFile(const std::filesystem::path& file, const std::string&) {
    // Failures leave as exceptions, and the unique_ptr frees a half-read asset. An Application
    // must be current by the time the content has been read.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open it");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetFormatError(file.string(), "", std::string("malformed JSON: ") + e.what());
    }
    if (!json.is_object()) throw AssetFormatError(file.string(), "", "expected a JSON object, found " + JsonReader::KindOf(json));
    auto asset = std::make_unique<T>();
    const JsonReader reader(json, file.string());
    asset->Read(reader);
    // Reached only when Read returns, so a file that fails to read is not noted.
    Application::Current().GetService<AssetDatabase>().NoteRead(reader);
    return asset;
}

}  // namespace

void RegisterAnimationAssetLoaders() {
    AssetDatabase::RegisterLoader(".controller", &LoadJsonFile<AnimatorController>);
    AssetDatabase::RegisterLoader(".anim", &LoadJsonFile<AnimationClip>);
}

}  // namespace Engine
