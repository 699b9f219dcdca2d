/*
 * Reads values out of a parsed JSON document and turns a refused value into an AssetFormatError
 * carrying the file name and JSON pointer. A reader holds a bare pointer to its node; the readers
 * it makes for fields and elements extend the pointer text and share one record of the keys asked
 * for. The record sits behind a shared pointer, so const lookups can add to it. The detail readers
 * check a node's kind before converting it and end in Fail on a mismatch. UnreadKeys compares the
 * document with the record, so it belongs after the reads.
 */
#include "engine/assets/JsonReader.h"

#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
// Static because Child hands out readers that keep only the address of their node, so this object
// has to outlive them.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// RFC 6901: "~" is "~0" and "/" is "~1".
std::string EscapePointerToken(std::string_view token) {
    std::string out;
    out.reserve(token.size());
    // A single pass keeps the escapes from being escaped again: "a/b~c" becomes "a~1b~0c".
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

JsonReader::JsonReader(const nlohmann::json& n, std::string f, std::string p)
    : JsonReader(n, std::move(f), std::move(p), std::make_shared<ReadRecord>()) {}

JsonReader::JsonReader(const nlohmann::json& n, std::string f, std::string p, std::shared_ptr<ReadRecord> r)
    : node(&n), file(std::move(f)), pointer(std::move(p)), record(std::move(r)) {}

void JsonReader::MarkRead(std::string_view field) const { record->asked.insert(PointerTo(field)); }

void JsonReader::NoteUnresolved(const std::string& path) const { record->unresolved.push_back({pointer, path}); }

std::vector<std::string> JsonReader::UnreadKeys() const {
    std::vector<std::string> out;
    CollectUnread(*node, pointer, out);
    return out;
}

// Descends only into keys that were asked for; another key is listed once and its contents are
// skipped. With {"A": {"B": 1}, "C": 2} and only A asked for, the result is "/A/B" and "/C".
void JsonReader::CollectUnread(const nlohmann::json& value, const std::string& at, std::vector<std::string>& out) const {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string child = at + "/" + EscapePointerToken(it.key());
            if (record->asked.count(child))
                CollectUnread(*it, child, out);
            else
                out.push_back(child);
        }
    } else if (value.is_array()) {
        // Element records nothing, so array items are entered without a lookup in the record.
        for (std::size_t i = 0; i < value.size(); ++i) CollectUnread(value[i], at + "/" + std::to_string(i), out);
    }
}

std::string JsonReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
        case nlohmann::json::value_t::number_float: return "the number " + value.dump();
        case nlohmann::json::value_t::string: {
            std::string s = value.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "the string " + nlohmann::json(s).dump();
        }
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an invalid value";
    }
}

void JsonReader::Fail(const std::string& expected) const {
    throw AssetFormatError(file, pointer, "expected " + expected + ", found " + KindOf(*node) + ".");
}

void JsonReader::FailWith(const std::string& problem) const { throw AssetFormatError(file, pointer, problem); }

// Null means the field is missing. A field holding JSON null gives a pointer to that null value,
// so callers can tell the two apart.
const nlohmann::json* JsonReader::Find(std::string_view field) const {
    if (!node->is_object()) Fail("an object");
    // The full pointer is recorded, not the bare key, since the same key can occur in several
    // objects of the document.
    record->asked.insert(PointerTo(field));
    auto it = node->find(field);
    return it == node->end() ? nullptr : &*it;
}

std::string JsonReader::PointerTo(std::string_view field) const { return pointer + "/" + EscapePointerToken(field); }

bool JsonReader::Has(std::string_view field) const {
    // Unlike Find, this answers false for a value that is not an object, and records nothing.
    if (!node->is_object()) return false;
    record->asked.insert(PointerTo(field));
    return node->contains(field);
}

JsonReader JsonReader::Child(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    // The missing field's own pointer is kept, so a complaint about something required inside it
    // still names the full path.
    if (!v) return JsonReader(EmptyObject(), file, PointerTo(field), record);
    JsonReader child(*v, file, PointerTo(field), record);
    if (!v->is_object()) child.Fail("an object");
    return child;
}

JsonReader JsonReader::Field(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    if (!v) throw AssetFormatError(file, PointerTo(field), "this field is required but missing.");
    return JsonReader(*v, file, PointerTo(field), record);
}

JsonReader JsonReader::Element(std::size_t index) const {
    if (!node->is_array()) Fail("an array");
    if (index >= node->size())
        throw AssetFormatError(file, pointer + "/" + std::to_string(index), "the array has no such element.");
    return JsonReader((*node)[index], file, pointer + "/" + std::to_string(index), record);
}

namespace detail {

// The unsigned branch does not test min, so min must not be above zero. For T = int8_t the range
// is -128 to 127, and 200 fails at u > max.
std::int64_t ReadInteger(const JsonReader& node, std::int64_t min, std::uint64_t max) {
    const nlohmann::json& j = node.Json();
    const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // Tested first because is_number_integer is also true for unsigned values.
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        if (u > max) node.Fail(range);
        // A value above the int64_t maximum turns negative here; the caller's cast to its unsigned
        // type restores it.
        return static_cast<std::int64_t>(u);
    }
    if (j.is_number_integer()) {
        std::int64_t i = j.get<std::int64_t>();
        // Positive values reach this branch too, such as the map keys made by KeyValue. The i >= 0
        // test keeps a negative value out of the unsigned comparison, where -1 would become the
        // largest uint64_t and be refused.
        if (i < min || (i >= 0 && static_cast<std::uint64_t>(i) > max)) node.Fail(range);
        return i;
    }
    node.Fail("an integer");
}

double ReadNumber(const JsonReader& node) {
    if (!node.Json().is_number()) node.Fail("a number");
    return node.Json().get<double>();
}

bool ReadBool(const JsonReader& node) {
    if (!node.Json().is_boolean()) node.Fail("true or false");
    return node.Json().get<bool>();
}

// The reference points into the JSON value itself, so it is usable only while that value lives and
// is unchanged.
const std::string& ReadString(const JsonReader& node) {
    if (!node.Json().is_string()) node.Fail("a string");
    return node.Json().get_ref<const std::string&>();
}

std::int64_t ReadEnum(const JsonReader& node, const std::string_view* names, std::size_t count,
                      const std::string& enumName) {
    const std::string& name = ReadString(node);
    // The position in the list is the enum value and the match is case-sensitive: with Empty, Wax,
    // Tweezers, "Wax" gives 1.
    for (std::size_t i = 0; i < count; ++i)
        if (names[i] == name) return static_cast<std::int64_t>(i);
    std::string known;
    for (std::size_t i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
    node.Fail("a " + enumName + " (" + known + ")");
}

// Object components that are absent leave out untouched, so the caller fills it first:
// ReadJsonValue passes zeros, and {"x": 2} for a vec3 gives 2, 0, 0. Length may be at most 4, the
// size of the name tables.
void ReadVector(const JsonReader& node, double* out, int length) {
    const nlohmann::json& j = node.Json();
    const std::string expected = length == 4 ? "an array of 3 or 4 numbers, an object or a colour \"#RRGGBB(AA)\""
                                             : "an array of " + std::to_string(length) + " numbers or an object";
    if (j.is_array()) {
        const bool colourWithoutAlpha = length == 4 && j.size() == 3;
        if (static_cast<int>(j.size()) != length && !colourWithoutAlpha) node.Fail(expected);
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = ReadNumber(node.Element(i));
        if (colourWithoutAlpha) out[3] = 1.0;
        return;
    }
    if (j.is_object()) {
        static const char* const xyzw[] = {"x", "y", "z", "w"};
        static const char* const rgba[] = {"r", "g", "b", "a"};
        const char* const* names = (length == 4 && j.contains("r")) ? rgba : xyzw;
        // Set before the loop so that an "a" in the object overwrites it.
        if (names == rgba) out[3] = 1.0;
        // Going through Field marks the component as read, so other keys of the object still show
        // up in UnreadKeys.
        for (int i = 0; i < length; ++i)
            if (j.contains(names[i])) out[i] = ReadNumber(node.Field(names[i]));
        return;
    }
    if (length == 4 && j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each step takes the two digits after position i: "#FF8000" gives 255, 128, 0 and
            // keeps the preset alpha of 255. With 9 characters a fourth step replaces the alpha.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                // A bad digit makes this number meaningless, but ok is then false and the bytes
                // are never used.
                bytes[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                for (int i = 0; i < 4; ++i) out[i] = bytes[i] / 255.0;
                return;
            }
        }
    }
    node.Fail(expected);
}

// The integer form is tried first, so "3" stays an integer; "2.5" stops strtoll at the point and
// becomes a double. Text that is no finite number stays a string, which the number readers then
// refuse with their usual message.
nlohmann::json KeyValue(const std::string& key, bool numeric) {
    if (!numeric) return nlohmann::json(key);
    // Keys of number maps are written as JSON object keys: "3" is 3.
    const char* begin = key.c_str();
    char* end = nullptr;
    long long i = std::strtoll(begin, &end, 10);
    // An empty key leaves end on the terminator as well, so without the empty test it would count
    // as 0.
    if (!key.empty() && *end == '\0') return nlohmann::json(i);
    double d = std::strtod(begin, &end);
    if (!key.empty() && *end == '\0' && std::isfinite(d)) return nlohmann::json(d);
    return nlohmann::json(key);
}

// Has is asked first to give a clearer message than Field's; Field then places a "type" of the
// wrong kind at its own pointer.
const std::string& ReadTypeName(const JsonReader& node, const std::string& baseName) {
    if (!node.IsObject()) node.Fail("an object with a \"type\" naming a " + baseName);
    if (!node.Has("type"))
        node.FailWith("expected a \"type\" naming a " + baseName + ", but the object has none.");
    return ReadString(node.Field("type"));
}

void FailUnknownType(const JsonReader& node, const std::string& found, const std::string& baseName,
                     const std::vector<std::string>& known) {
    std::string list;
    for (std::size_t i = 0; i < known.size(); ++i) list += (i ? ", " : "") + known[i];
    // Reported at the "type" field rather than at the object, so the pointer leads to the name to
    // correct.
    node.Field("type").FailWith("'" + found + "' is not a type registered as a " + baseName +
                                (list.empty() ? std::string(" (none is registered)") : " (known: " + list + ")") + ".");
}

}  // namespace detail
}  // namespace Engine
