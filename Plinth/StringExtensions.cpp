/*
 * Turns free text into identifiers with a small set of regexes that are built once and shared by
 * both functions. Removing whitespace is a single replacement. Pascal casing cuts the text into
 * words at whitespace and underscores, corrects the letter case of each word in four ordered
 * passes and joins the results.
 */
#include "Plinth/StringExtensions.h"

#include <cctype>
#include <vector>

#include "engine/core/Regex.h"

namespace Marlow::Plinth::StringExtensions {

namespace {

// Compiled once, on first use.
struct Patterns {
    Engine::Regex invalidCharsRgx{"[^_a-zA-Z0-9]"};
    // Matches the empty spot after a whitespace character, so a replacement inserts text there and
    // leaves the character itself.
    Engine::Regex whiteSpace{"(?<=\\s)"};
    Engine::Regex startsWithLowerCaseChar{"^[a-z]"};
    Engine::Regex firstCharFollowedByUpperCasesOnly{"(?<=[A-Z])[A-Z0-9]+$"};
    Engine::Regex lowerCaseNextToNumber{"(?<=[0-9])[a-z]"};
    Engine::Regex upperCaseInside{"(?<=[A-Z])[A-Z]+?((?=[A-Z][a-z])|(?=[0-9]))"};
    Engine::Regex anyWhiteSpace{"\\s+"};
};

const Patterns& Rx() {
    static const Patterns patterns;
    return patterns;
}

// The patterns only ever match ASCII letters and digits, so byte-wise case changes are exact.
std::string Upper(const Engine::RegexMatch& m) {
    std::string s(m.Value());
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(const Engine::RegexMatch& m) {
    std::string s(m.Value());
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string RemoveAllWhiteSpaces(std::string_view s) {
    // Replacing the empty matches of `whiteSpace` would change nothing; the whitespace itself goes.
    return Rx().anyWhiteSpace.Replace(s, "");
}

std::string ToPascalCase(std::string_view s) {
    const Patterns& rx = Rx();
    // "level 3d" becomes "level _3d" here, and the next line drops the space, leaving "level_3d".
    const std::string marked = rx.whiteSpace.Replace(s, "_");
    const std::string valid = rx.invalidCharsRgx.Replace(marked, "");
    std::string result;
    std::size_t start = 0;
    while (start <= valid.size()) {
        std::size_t end = valid.find('_', start);
        if (end == std::string::npos) end = valid.size();
        // Leading, trailing and doubled underscores give empty words, which are skipped.
        if (end > start) {
            std::string part = valid.substr(start, end - start);
            part = rx.startsWithLowerCaseChar.Replace(part, Upper);
            part = rx.firstCharFollowedByUpperCasesOnly.Replace(part, Lower);
            // Must follow the pass above: "a3b" is "A3b" by now and becomes "A3B"; in the reverse
            // order that pass would lower it again to "A3b".
            part = rx.lowerCaseNextToNumber.Replace(part, Upper);
            part = rx.upperCaseInside.Replace(part, Lower);
            result += part;
        }
        start = end + 1;
    }
    return result;
}

}  // namespace Marlow::Plinth::StringExtensions
