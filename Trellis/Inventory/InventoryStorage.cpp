#include "Trellis/Inventory/InventoryStorage.h"

#include <optional>

#include "Trellis/Inventory/DamagedStoredValue.h"
#include "Trellis/Inventory/IdListJson.h"
#include "engine/prefs/Prefs.h"

namespace Marlow::Trellis::Inventory {

namespace {

const char* KindName(const Engine::PrefValue& value) {
    switch (value.index()) {
        case 0: return "an int";
        case 1: return "a float";
        default: return "a string";
    }
}

void Discard(const char* key, const std::string& problem, const std::string& fallback, const Engine::Object* context) {
    DamagedStoredValue::Keep(key, problem, fallback, context);
    Engine::Prefs::DeleteKey(key);
}

}  // namespace

std::vector<std::string> InventoryStorage::LoadIdList(const char* key, const Engine::Object* context) {
    std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(key);
    if (!stored) return {};
    const auto* text = std::get_if<std::string>(&*stored);
    if (!text) {
        Discard(key, std::string("not a JSON array of strings (it holds ") + KindName(*stored) + ")", "an empty list",
                context);
        return {};
    }
    std::string problem;
    std::optional<std::vector<std::string>> ids = IdListJson::Parse(*text, &problem);
    if (!ids) {
        Discard(key, "not a JSON array of strings (" + problem + ")", "an empty list", context);
        return {};
    }
    return std::move(*ids);
}

void InventoryStorage::SaveIdList(const char* key, const std::vector<std::string>& ids) {
    Engine::Prefs::SetString(key, IdListJson::Write(ids));
}

int InventoryStorage::LoadInt(const char* key, int missing, const std::string& missingText,
                              const Engine::Object* context) {
    std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(key);
    if (!stored) return missing;
    if (const int* value = std::get_if<int>(&*stored)) return *value;
    Discard(key, std::string("not an int (it holds ") + KindName(*stored) + ")", missingText, context);
    return missing;
}

}  // namespace Marlow::Trellis::Inventory
