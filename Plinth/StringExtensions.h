#pragma once
// String helpers for turning labels into identifiers. Input must be UTF-8 (otherwise an ArgumentError).
#include <string>
#include <string_view>

namespace Marlow::Plinth::StringExtensions {

// The text without any whitespace character.
std::string RemoveAllWhiteSpaces(std::string_view s);

// Words (split at whitespace and "_", other characters outside [_a-zA-Z0-9] dropped) joined with a
// capital first letter each: "hello world" -> "HelloWorld", "ABC" -> "Abc", "XMLReader" -> "XmlReader",
// "level 3d" -> "Level3D".
std::string ToPascalCase(std::string_view s);

}  // namespace Marlow::Plinth::StringExtensions
