#pragma once
// IdListJson: the stored form of the inventory's id lists, a compact JSON array of strings (RFC 8259).
//
//   IdListJson::Write({"Ava", "Mira"})      -> ["Ava","Mira"]
//   IdListJson::Parse("[\"Ava\",\"Mira\"]") -> {"Ava", "Mira"}
//
// Write puts no whitespace anywhere and escapes only what JSON requires: the quotation mark, the reverse
// solidus and the control characters below U+0020 (\b \f \n \r \t by their short forms, the others as
// \u00XX). Every other byte is written as it is, so UTF-8 ids stay readable in the store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marlow::Trellis::Inventory {

class IdListJson {
public:
    IdListJson() = delete;

    static std::string Write(const std::vector<std::string>& ids);

    // The ids of a JSON array of strings (whitespace around tokens allowed, as in any JSON text).
    // Anything else (not JSON, not an array, an element that is not a string, bad UTF-8) gives nothing
    // and, when `problem` is given, a short description of what it is instead
    // ("not valid JSON", "a JSON object", "element 2 is a number").
    static std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* problem = nullptr);
};

}  // namespace Marlow::Trellis::Inventory
