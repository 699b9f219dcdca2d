/*
 * Checks the string helpers against fixed inputs, including empty and malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "Plinth/StringExtensions.h"

using namespace Marlow::Plinth::StringExtensions;

namespace {

TEST(StringExtensionsTest, ToPascalCase) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A run of capitals gives its last one to the word that follows, so XMLReader splits as XML
    // and Reader. A letter after a digit is raised, as in 12B, while a hyphen vanishes without
    // starting a word.
    const Case cases[] = {
        {"hello world", "HelloWorld"},
        {"ABC", "Abc"},
        {"XMLReader", "XmlReader"},
        {"level 3d", "Level3D"},
        {"", ""},
        {"!!! ?? -", ""},
        {"snake_case_name", "SnakeCaseName"},
        {"__leading  and\ttrailing__ ", "LeadingAndTrailing"},
        {"tile-kind #2", "Tilekind2"},
        {"HTTP2Server", "Http2Server"},
        {"day 12b level", "Day12BLevel"},
        {"café au lait", "CafAuLait"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPascalCase(c.input), c.expected) << '"' << c.input << '"';
}

TEST(StringExtensionsTest, RemoveAllWhiteSpacesRemovesEveryKindOfWhitespace) {
    EXPECT_EQ(RemoveAllWhiteSpaces(" a b\tc\n d  "), "abcd");
    EXPECT_EQ(RemoveAllWhiteSpaces(""), "");
    EXPECT_EQ(RemoveAllWhiteSpaces("none"), "none");
}

TEST(StringExtensionsTest, InputThatIsNotUtf8IsAnArgumentError) {
    // The byte 0xFF never occurs in UTF-8.
    EXPECT_THROW(ToPascalCase("bad \xff byte"), Engine::ArgumentError);
}

}  // namespace
