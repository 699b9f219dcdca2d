/*
 * Builds the JSON text of an id list by hand and reads it back with nlohmann::json. Parse is all
 * or nothing: the first wrong element rejects the whole list, while an empty array gives an empty
 * list and not a missing one.
 */
#include "Trellis/Inventory/IdListJson.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace Marlow::Trellis::Inventory {

namespace {

void AppendEscaped(std::string& out, const std::string& id) {
    out += '"';
    for (char c : id) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, a UTF-8 byte such as 0xC4 would be negative where char is
                // signed and would be escaped as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string IdListJson::Write(const std::vector<std::string>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ',';
        AppendEscaped(out, ids[i]);
    }
    out += ']';
    return out;
}

std::optional<std::vector<std::string>> IdListJson::Parse(std::string_view text, std::string* problem) {
    auto fail = [&](std::string what) -> std::optional<std::vector<std::string>> {
        if (problem) *problem = std::move(what);
        return std::nullopt;
    };
    // With exceptions off, bad text yields a discarded value, so that has to be tested before
    // anything else.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_array()) return fail(std::string("a JSON ") + json.type_name());
    std::vector<std::string> ids;
    ids.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Indexes start at 0, so ["Ava", 5] is reported as element 1.
        if (!json[i].is_string())
            return fail("element " + std::to_string(i) + " is a " + json[i].type_name());
        ids.push_back(json[i].get<std::string>());
    }
    return ids;
}

}  // namespace Marlow::Trellis::Inventory
