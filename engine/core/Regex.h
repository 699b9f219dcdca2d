#pragma once
// Regex: a Perl-compatible regular expression over UTF-8 text (PCRE2), compiled once when constructed.
// Lookbehind, lookahead and lazy quantifiers work; \s, \w and \d follow Unicode.
//
//   static const Engine::Regex upperInside("(?<=[A-Z])[A-Z]+?((?=[A-Z][a-z])|(?=[0-9]))");
//   std::string s = upperInside.Replace(word, [](const Engine::RegexMatch& m) { return Lower(m.Value()); });
//
// Matching is global from the start of the input: later matches still see the text before them (so a
// lookbehind works at every position), and after an empty match the search moves on by one character.
// Offsets are byte offsets into the input. A bad pattern or input that is not valid UTF-8 throws
// ArgumentError. Copies share the compiled pattern.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RegexMatch {
public:
    std::size_t Offset() const { return groups[0].offset; }
    std::size_t Length() const { return groups[0].length; }
    std::string_view Value() const { return Group(0); }
    // Group 0 is the whole match; a group that took no part, or one that does not exist, is empty.
    std::string_view Group(std::size_t index) const;
    std::string_view Group(std::string_view name) const;
    bool GroupMatched(std::size_t index) const { return index < groups.size() && groups[index].matched; }
    std::size_t GroupCount() const { return groups.size(); }

private:
    friend class Regex;
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
        bool matched = false;
    };
    std::string_view input;
    std::vector<Span> groups;
    std::vector<std::pair<std::string, std::size_t>> names;
};

class Regex {
public:
    enum Flags { None = 0, IgnoreCase = 1, Multiline = 2 };

    explicit Regex(std::string_view pattern, int flags = None);

    const std::string& Pattern() const { return pattern; }

    // Whether the pattern matches anywhere in the input.
    bool Matches(std::string_view input) const;
    // The first match at or after byte offset `start` (the text before it is still seen by lookbehinds).
    std::optional<RegexMatch> Match(std::string_view input, std::size_t start = 0) const;
    // Every match, in order; the visitor returns false to stop.
    void ForEachMatch(std::string_view input, const std::function<bool(const RegexMatch&)>& visit) const;
    std::vector<RegexMatch> FindAll(std::string_view input) const;

    // Replaces every match. In the replacement, $0 or $& is the match, $1 or ${1} a group, ${name} a named
    // group and $$ a dollar sign; a reference to a group the pattern lacks stays as written.
    std::string Replace(std::string_view input, std::string_view replacement) const;
    // Replaces every match with what the evaluator makes of it.
    std::string Replace(std::string_view input, const std::function<std::string(const RegexMatch&)>& evaluator) const;

private:
    struct Code;
    // Runs one match attempt; false when there is none.
    bool Attempt(std::string_view input, std::size_t start, unsigned options, RegexMatch& out) const;

    std::string pattern;
    std::shared_ptr<const Code> code;
};

}  // namespace Engine
