/*
 * Fixes the text form of id lists, the format InventoryTest expects in the stored preferences.
 * Writing must give exact compact text, while parsing accepts any valid JSON array of strings and
 * otherwise returns nullopt with a description of the problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Trellis/Inventory/IdListJson.h"

using Marlow::Trellis::Inventory::IdListJson;
using Ids = std::vector<std::string>;

namespace {

TEST(IdListJsonTest, WritesCompactJsonWithOnlyTheRequiredEscapes) {
    struct Case {
        Ids ids;
        std::string json;
    };
    const Case cases[] = {
        {{}, "[]"},
        {{"Girl_Ava"}, R"(["Girl_Ava"])"},
        {{"a", "b", ""}, R"(["a","b",""])"},
        {{"say \"hi\"", "back\\slash", "a/b"}, R"(["say \"hi\"","back\\slash","a/b"])"},
        {{"\b\f\n\r\t", std::string("\x01\x1f", 2)}, R"(["\b\f\n\r\t","\u0001\u001F"])"},
        {{"Žana ✓", "\x7f"}, "[\"Žana ✓\",\"\x7f\"]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdListJson::Write(c.ids), c.json);
        // Reading the text back has to give the same ids, including empty ones.
        EXPECT_EQ(IdListJson::Parse(c.json), std::optional(c.ids)) << c.json;
    }
}

TEST(IdListJsonTest, ReadsAnyJsonArrayOfStrings) {
    EXPECT_EQ(IdListJson::Parse(" [ \"a\" ,\n\"b\" ] "), std::optional(Ids{"a", "b"}));
    EXPECT_EQ(IdListJson::Parse(R"(["\u017dana"])"), std::optional(Ids{"Žana"}));
    // Duplicates are kept: parsing doesn't turn the list into a set.
    EXPECT_EQ(IdListJson::Parse(R"(["a","a"])"), std::optional(Ids{"a", "a"}));
}

TEST(IdListJsonTest, RejectsEverythingElseAndSaysWhat) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Broken syntax, a wrong top-level type and a wrong element each have their own wording, and
    // elements are counted from 0. The byte 0xff can't occur in UTF-8, so that text fails as
    // invalid JSON and not as a bad element.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[\"a\",", "not valid JSON"},
        {"Girl_Ava", "not valid JSON"},
        {"[\"a\"] x", "not valid JSON"},
        {"\"a\"", "a JSON string"},
        {"{\"a\":1}", "a JSON object"},
        {"null", "a JSON null"},
        {"[\"a\",null]", "element 1 is a null"},
        {"[[\"a\"]]", "element 0 is a array"},
        {"[\"\xff\"]", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(IdListJson::Parse(c.text, &problem), std::nullopt) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

}  // namespace
