/*
 * Converts between Key values and names through one table indexed by the enum's numeric value, so
 * both directions agree.
 */
#include "engine/input/Key.h"

#include <array>

namespace Engine {
namespace {
// Entries must keep the order of the Key enum. Too many fail to compile, but a missing one shifts
// the later names and leaves an empty one at the end.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote", "BackQuote", "LeftBracket",
    "RightBracket",
};
}  // namespace

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    // Key::Count and values cast from outside the enum give "None" instead of reading past the
    // table.
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view("None");
}

// The match is exact and case-sensitive; "None" returns Key::None, not an empty optional.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace Engine
