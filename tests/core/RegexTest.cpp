#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Regex.h"

using Engine::Regex;
using Engine::RegexMatch;

namespace {

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;  // offset, length

Spans SpansOf(const Regex& regex, const std::string& input) {
    Spans out;
    for (const RegexMatch& m : regex.FindAll(input)) out.emplace_back(m.Offset(), m.Length());
    return out;
}

struct MatchCase {
    const char* pattern;
    std::string input;
    Spans expected;
};

TEST(RegexTest, GlobalMatchingAdvancesOverEmptyMatchesAndSeesTextBehind) {
    const MatchCase cases[] = {
        // Empty matches right after each whitespace character, never twice at one place.
        {"(?<=\\s)", "hello world", {{6, 0}}},
        {"(?<=\\s)", "a  b ", {{2, 0}, {3, 0}, {5, 0}}},
        {"(?<=\\s)", "", {}},
        // Perl's rule: after an empty match, a non-empty one may start at the same place.
        {"x*", "axxb", {{0, 0}, {1, 2}, {3, 0}, {4, 0}}},
        {"", "ab", {{0, 0}, {1, 0}, {2, 0}}},
        // Advancing past an empty match steps over whole UTF-8 characters (é is two bytes).
        {"", "éa", {{0, 0}, {2, 0}, {3, 0}}},
        {"(?<=é)", "éé", {{2, 0}, {4, 0}}},
        // Later matches still see what precedes them.
        {"(?<=[0-9])[a-z]", "level3d4x", {{6, 1}, {8, 1}}},
        {"(?<=[A-Z])[A-Z0-9]+$", "ABC", {{1, 2}}},
        // Lazy: the shortest run of capitals that still leaves one before a capital-then-lower.
        {"(?<=[A-Z])[A-Z]+?((?=[A-Z][a-z])|(?=[0-9]))", "XMLReader", {{1, 2}}},
        {"(?<=[A-Z])[A-Z]+?((?=[A-Z][a-z])|(?=[0-9]))", "ABC3D", {{1, 2}}},
        {"\\s", "a\u00a0b", {{1, 2}}},  // Unicode space
        {"^[a-z]", "Hello", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.input + "\"");
        EXPECT_EQ(SpansOf(Regex(c.pattern), c.input), c.expected);
    }
}

struct ReplaceCase {
    const char* pattern;
    std::string input;
    const char* replacement;
    std::string expected;
};

TEST(RegexTest, ReplaceExpandsGroupReferences) {
    const ReplaceCase cases[] = {
        {"(?<=\\s)", "hello big world", "_", "hello _big _world"},
        {"[^_a-zA-Z0-9]", "hello _world!", "", "hello_world"},
        {"(\\w+)-(\\w+)", "left-right", "$2-$1", "right-left"},
        {"(?<first>\\w)(\\w*)", "gleam", "${first}.${2}", "g.leam"},
        {"a", "banana", "[$&]", "b[a]n[a]n[a]"},
        {"a", "banana", "[$0]", "b[a]n[a]n[a]"},
        {"a", "a", "$$1", "$1"},
        {"(a)", "a", "$9|${nope}|$", "$9|${nope}|$"},  // unknown groups stay as written
        {"(a)|b", "b", "<$1>", "<>"},                  // a group that took no part is empty
        {"x*", "abc", "-", "-a-b-c-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.input + "\" with \"" + c.replacement + "\"");
        EXPECT_EQ(Regex(c.pattern).Replace(c.input, c.replacement), c.expected);
    }
}

TEST(RegexTest, ReplaceWithEvaluatorAndGroups) {
    Regex lowerAfterDigit("(?<=[0-9])[a-z]");
    std::string out = lowerAfterDigit.Replace("level3d4x", [](const RegexMatch& m) {
        std::string s(m.Value());
        for (char& ch : s) ch = static_cast<char>(ch - 'a' + 'A');
        return s;
    });
    EXPECT_EQ(out, "level3D4X");

    auto m = Regex("(?<key>\\w+)=(\\d+)?").Match("a b=  c=12", 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Offset(), 2u);
    EXPECT_EQ(m->Group("key"), "b");
    EXPECT_FALSE(m->GroupMatched(2));
    EXPECT_EQ(m->Group(7), "");
    EXPECT_TRUE(Regex("WORLD", Regex::IgnoreCase).Matches("hello world"));
    EXPECT_FALSE(Regex("^world").Matches("hello world"));
    EXPECT_TRUE(Regex("^world", Regex::Multiline).Matches("hello\nworld"));
}

TEST(RegexTest, BadPatternAndBadInputThrowArgumentErrors) {
    try {
        Regex bad("ab(c");
        FAIL() << "an unclosed group compiled";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "pattern");
        EXPECT_NE(std::string(e.what()).find("ab(c"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("offset 4"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Regex("a").Matches("\xff\xfe"), Engine::ArgumentError);
}

}  // namespace
