/*
 * Wraps PCRE2. The constructor compiles the pattern and copies its named groups into a shared
 * Code; Attempt runs one match against that and fills a RegexMatch with byte spans. Matches and
 * Match make a single attempt, ForEachMatch repeats attempts across the input, and FindAll and
 * both Replace overloads are built on ForEachMatch. A RegexMatch holds a view of the input rather
 * than a copy, so the text must outlive the match and the views its groups return.
 */
#include "engine/core/Regex.h"

// Must come before pcre2.h, which uses it to map the unsuffixed pcre2_ names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/core/Errors.h"

namespace Engine {

namespace {
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    // A negative result means PCRE2 has no text for the code or the buffer was too small; the
    // number itself is shown then.
    return n < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer));
}
}  // namespace

// Owns the PCRE2 code block. Freeing null is allowed, so a failed compile, where the constructor
// throws, needs no special case.
struct Regex::Code {
    pcre2_code* compiled = nullptr;
    std::vector<std::pair<std::string, std::size_t>> names;
    ~Code() { pcre2_code_free(compiled); }
};

Regex::Regex(std::string_view p, int flags) : pattern(p) {
    uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (flags & IgnoreCase) options |= PCRE2_CASELESS;
    if (flags & Multiline) options |= PCRE2_MULTILINE;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    auto owned = std::make_shared<Code>();
    owned->compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                    &errorOffset, nullptr);
    if (!owned->compiled)
        throw ArgumentError("pattern", "Invalid regular expression \"" + pattern + "\" at offset " +
                                           std::to_string(errorOffset) + ": " + ErrorText(error));
    // Named groups, for ${name} and Group(name).
    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(owned->compiled, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(owned->compiled, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(owned->compiled, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count; ++i) {
        // A table entry is the group number in two bytes, high byte first, then the
        // zero-terminated name. Bytes 1 and 2 give 1 * 256 + 2 = 258.
        PCRE2_SPTR entry = table + i * entrySize;
        std::size_t number = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        owned->names.emplace_back(std::string(reinterpret_cast<const char*>(entry + 2)), number);
    }
    code = std::move(owned);
}

std::string_view RegexMatch::Group(std::size_t index) const {
    // A group that matched an empty string also gives an empty view; GroupMatched tells the two
    // cases apart.
    if (index >= groups.size() || !groups[index].matched) return {};
    return input.substr(groups[index].offset, groups[index].length);
}

std::string_view RegexMatch::Group(std::string_view name) const {
    for (const auto& [n, number] : names)
        if (n == name) return Group(number);
    return {};
}

// Searches from start but hands PCRE2 the whole input, which is what lets lookbehinds see earlier
// text. out is written only on success.
bool Regex::Attempt(std::string_view input, std::size_t start, unsigned options, RegexMatch& out) const {
    // Sized from the pattern, so there is a pair of offsets for every group and the result is
    // never cut short.
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(code->compiled, nullptr), pcre2_match_data_free);
    int rc = pcre2_match(code->compiled, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, options,
                         data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    // Other negative codes are real errors, such as malformed UTF-8 or an exceeded match limit,
    // and must not pass for "no match".
    if (rc < 0)
        throw ArgumentError("input", "Regular expression \"" + pattern + "\" cannot match: " + ErrorText(rc));
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const uint32_t pairs = pcre2_get_ovector_count(data.get());
    // The lengths below are unsigned differences, so a start beyond the end would wrap to a huge
    // length.
    if (ovector[0] > ovector[1])
        throw ArgumentError("pattern", "Regular expression \"" + pattern + "\" uses \\K to end a match before it starts.");
    out.input = input;
    out.names = code->names;
    // Marks every group unmatched first, so a RegexMatch reused by ForEachMatch keeps nothing from
    // the previous match.
    out.groups.assign(pairs, {});
    for (uint32_t i = 0; i < pairs; ++i) {
        if (ovector[2 * i] == PCRE2_UNSET) continue;
        out.groups[i] = {ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i], true};
    }
    return true;
}

bool Regex::Matches(std::string_view input) const {
    RegexMatch m;
    return Attempt(input, 0, 0, m);
}

std::optional<RegexMatch> Regex::Match(std::string_view input, std::size_t start) const {
    RegexMatch m;
    // start equal to the size is allowed, since an empty match can sit at the very end.
    if (start > input.size() || !Attempt(input, start, 0, m)) return std::nullopt;
    return m;
}

// A non-zero options marks a retry after an empty match. For "a*" over "baa": empty at 0, the
// retry there fails, "aa" at 1, empty at 3, the retry fails, and offset 4 ends the loop. One
// RegexMatch is reused throughout, so a visitor that wants to keep it must copy it.
void Regex::ForEachMatch(std::string_view input, const std::function<bool(const RegexMatch&)>& visit) const {
    std::size_t offset = 0;
    unsigned options = 0;
    RegexMatch m;
    while (offset <= input.size()) {
        if (!Attempt(input, offset, options, m)) {
            if (options == 0) return;
            // No non-empty match where the last empty one was: move on by one UTF-8 character.
            options = 0;
            // Bytes of the form 10xxxxxx continue a character. Skipping them keeps offset on a
            // character boundary, as PCRE2 requires of a start offset in UTF mode.
            ++offset;
            while (offset < input.size() && (static_cast<unsigned char>(input[offset]) & 0xC0) == 0x80) ++offset;
            continue;
        }
        if (!visit(m)) return;
        offset = m.Offset() + m.Length();
        // After an empty match, first look for a non-empty one at the same place (Perl's rule).
        options = m.Length() == 0 ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    }
}

std::vector<RegexMatch> Regex::FindAll(std::string_view input) const {
    std::vector<RegexMatch> out;
    ForEachMatch(input, [&](const RegexMatch& m) {
        out.push_back(m);
        return true;
    });
    return out;
}

std::string Regex::Replace(std::string_view input,
                           const std::function<std::string(const RegexMatch&)>& evaluator) const {
    std::string out;
    out.reserve(input.size());
    // End of the input already handled. Replacing digits by "#" in "a1b2" appends "a", "#", "b",
    // "#" and then an empty tail; with no match the tail is the whole input.
    std::size_t copied = 0;
    ForEachMatch(input, [&](const RegexMatch& m) {
        out.append(input.substr(copied, m.Offset() - copied));
        out += evaluator(m);
        copied = m.Offset() + m.Length();
        return true;
    });
    out.append(input.substr(copied));
    return out;
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    if (replacement.find('$') == std::string_view::npos)
        return Replace(input, [&](const RegexMatch&) { return std::string(replacement); });
    return Replace(input, [&](const RegexMatch& m) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            // A dollar sign in last place has nothing to refer to and is kept.
            if (c != '$' || i + 1 == replacement.size()) {
                out += c;
                continue;
            }
            char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (next == '&') {
                out += m.Value();
                ++i;
            } else if (next >= '0' && next <= '9') {
                // Takes all digits that follow, so "$12" means group 12; if the pattern has only
                // one group, "$12" stays as written. Stopping at 100000 keeps the number from
                // overflowing.
                std::size_t j = i + 1, number = 0;
                while (j < replacement.size() && replacement[j] >= '0' && replacement[j] <= '9' && number < 100000)
                    number = number * 10 + static_cast<std::size_t>(replacement[j++] - '0');
                if (number < m.GroupCount()) {
                    out += m.Group(number);
                    // The loop's own ++i then lands on the first character after the digits.
                    i = j - 1;
                } else {
                    out += c;
                }
            } else if (next == '{') {
                std::size_t close = replacement.find('}', i + 2);
                if (close == std::string_view::npos) {
                    out += c;
                    continue;
                }
                std::string_view name = replacement.substr(i + 2, close - i - 2);
                bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
                bool known = false;
                if (numeric) {
                    // Seven or more digits count as out of range without being converted, so
                    // std::stoul cannot throw on a huge number.
                    std::size_t number = name.size() < 7 ? std::stoul(std::string(name)) : m.GroupCount();
                    if (number < m.GroupCount()) {
                        out += m.Group(number);
                        known = true;
                    }
                } else {
                    // A named group that took no part still counts as known, so its reference
                    // becomes empty text instead of staying as written.
                    for (const auto& [n, number] : code->names)
                        if (n == name) {
                            out += m.Group(number);
                            known = true;
                        }
                }
                // For an unknown reference only the dollar sign is added here; the following
                // rounds copy the braces and the name as ordinary text.
                if (known)
                    i = close;
                else
                    out += c;
            } else {
                out += c;
            }
        }
        return out;
    });
}

}  // namespace Engine
