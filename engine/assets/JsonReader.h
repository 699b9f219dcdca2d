#pragma once
// JsonReader: a read-only view of one JSON value of an asset file, which knows the file and the JSON
// pointer of the value so that every complaint can name both.
//
//   void Read(const Engine::JsonReader& json) override {
//       json.Get("Capacity", Capacity);                  // bool, numbers, strings, enums, glm vectors, colours,
//       json.Get("Colours", Colours);                    //   vectors and maps of those, records, Refs
//       json.GetAsset("Girl", Girl);                     // a path string, loaded through Resources
//       json.GetList("Days", Days);                      // records with Read(const JsonReader&)
//       json.GetPolymorphicList<ITransition>("Transitions", Transitions);  // elements name their "type"
//   }
//
// A missing field keeps the value it had and Get returns false; a value of the wrong kind throws
// AssetFormatError. The readers made from one document remember the fields asked for (Get, Has, Child,
// Field) and the asset references that did not resolve, so the loader can report the keys nothing read
// (a misspelt key would otherwise leave its default in place without a word) and the missing assets. Accepted forms:
//   bool: true/false.  integers: JSON integers in the type's range.  float/double: any number.
//   enums: an integer, or a name when EnumNames<E> is specialised.
//   glm vectors: [x, y, ...] or {"x":..,"y":..}; a vec4 (Engine::Color) also as [r, g, b] (alpha 1),
//     {"r","g","b","a"} or "#RRGGBB" / "#RRGGBBAA".
//   Ref<T>: a path string ("" or null: no reference).  std::shared_ptr<Base>: an object with a "type"
//     registered for Base in TypeRegistry (null: none).  std::vector<T>: an array.
//   std::map / std::unordered_map: an object (keys converted to the key type) or an array of
//     {"key": .., "value": ..}.
//   records: any type with a member `void Read(const JsonReader&)`, read from an object.
//   anything else: specialise Engine::JsonValue<T> with `static void Read(const JsonReader&, T&)`.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {

class JsonReader;

// Extension point for types the reader does not know.
template <typename T>
struct JsonValue;

template <typename T>
void ReadJsonValue(const JsonReader& node, T& out);

// An asset reference of a document that names no loadable asset.
struct UnresolvedReference {
    std::string pointer;  // JSON pointer of the path string, "/Merge"
    std::string path;     // the asset path it holds
};

class JsonReader {
public:
    // `node` must outlive the reader and every reader made from it. Each reader made this way starts a
    // new record of what was read.
    JsonReader(const nlohmann::json& node, std::string file, std::string pointer = {});

    // JSON pointers of the object keys under this value that nothing asked for, in document order. Keys
    // under a key nothing asked for are not listed on their own.
    std::vector<std::string> UnreadKeys() const;
    // Counts the field as read without reading it (one the loader itself looked at, such as "type").
    void MarkRead(std::string_view field) const;
    // Notes a reference path of this value that did not load.
    void NoteUnresolved(const std::string& path) const;
    const std::vector<UnresolvedReference>& UnresolvedReferences() const { return record->unresolved; }

    const nlohmann::json& Json() const { return *node; }
    const std::string& File() const { return file; }
    const std::string& Pointer() const { return pointer; }
    bool IsObject() const { return node->is_object(); }
    bool IsArray() const { return node->is_array(); }
    bool IsNull() const { return node->is_null(); }
    std::size_t Size() const { return node->size(); }

    // Whether this object has the field (even when it is null).
    bool Has(std::string_view field) const;
    // The field as a reader; a missing field reads as an empty object, so its fields keep their defaults.
    // A field that is there must be an object.
    JsonReader Child(std::string_view field) const;
    // The field, which must be there.
    JsonReader Field(std::string_view field) const;
    // Element i of this array, which must be there.
    JsonReader Element(std::size_t index) const;

    template <typename T>
    bool Get(std::string_view field, T& value) const {
        const nlohmann::json* v = Find(field);
        if (!v) return false;
        ReadJsonValue(JsonReader(*v, file, PointerTo(field), record), value);
        return true;
    }
    template <typename T>
    bool GetAsset(std::string_view field, Ref<T>& value) const {
        return Get(field, value);
    }
    template <typename T>
    bool GetList(std::string_view field, std::vector<T>& values) const {
        return Get(field, values);
    }
    template <typename Base>
    bool GetPolymorphicList(std::string_view field, std::vector<std::shared_ptr<Base>>& values) const {
        return Get(field, values);
    }
    // A reader of another value (which must outlive it) at this one's place, sharing its record.
    JsonReader WithValue(const nlohmann::json& value) const { return JsonReader(value, file, pointer, record); }
    // This value itself as a T.
    template <typename T>
    void Read(T& value) const {
        ReadJsonValue(*this, value);
    }

    // Throws AssetFormatError "expected <expected>, found <this value's kind>".
    [[noreturn]] void Fail(const std::string& expected) const;
    // Throws AssetFormatError with this problem at this value.
    [[noreturn]] void FailWith(const std::string& problem) const;

    // "an integer", "a string \"abc\"", "null", ...
    static std::string KindOf(const nlohmann::json& value);

private:
    struct ReadRecord {
        std::unordered_set<std::string> asked;  // JSON pointers of the fields asked for
        std::vector<UnresolvedReference> unresolved;
    };

    JsonReader(const nlohmann::json& node, std::string file, std::string pointer, std::shared_ptr<ReadRecord> record);
    const nlohmann::json* Find(std::string_view field) const;
    std::string PointerTo(std::string_view field) const;
    void CollectUnread(const nlohmann::json& value, const std::string& at, std::vector<std::string>& out) const;

    const nlohmann::json* node;
    std::string file;
    std::string pointer;
    std::shared_ptr<ReadRecord> record;
};

namespace detail {

template <typename T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, typename V, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, V, Q>> : std::true_type {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <typename T>
concept Record = requires(T& t, const JsonReader& r) { t.Read(r); };

template <typename T>
concept HasJsonValue = requires(const JsonReader& r, T& t) { JsonValue<T>::Read(r, t); };

std::int64_t ReadInteger(const JsonReader& node, std::int64_t min, std::uint64_t max);
double ReadNumber(const JsonReader& node);
bool ReadBool(const JsonReader& node);
const std::string& ReadString(const JsonReader& node);
// Index of the node's enum name in names, or its integer value.
std::int64_t ReadEnum(const JsonReader& node, const std::string_view* names, std::size_t count,
                      const std::string& enumName);
// Reads L components (the glm vector's length) into out; vec4 also takes colours.
void ReadVector(const JsonReader& node, double* out, int length);
// An object-form map key as a JSON value of the key's kind.
nlohmann::json KeyValue(const std::string& key, bool numeric);
// The "type" of a polymorphic element (which must be an object).
const std::string& ReadTypeName(const JsonReader& node, const std::string& baseName);
[[noreturn]] void FailUnknownType(const JsonReader& node, const std::string& found, const std::string& baseName,
                                  const std::vector<std::string>& known);

}  // namespace detail

namespace detail {

// A number of the file as V. A fraction, or a value beyond V's range, would be converted with undefined
// behaviour, so it fails at the node instead.
template <typename V>
V NarrowNumber(const JsonReader& node, double value, const std::string& what) {
    if constexpr (std::is_integral_v<V>) {
        const double low = static_cast<double>(std::numeric_limits<V>::lowest());
        // max + 1 is a power of two, so it is exact where max itself may round up.
        const double pastHigh = static_cast<double>(std::numeric_limits<V>::max() / 2 + 1) * 2.0;
        if (!(value >= low && value < pastHigh) || value != std::floor(value))
            node.FailWith(what + " must be a whole number from " + std::to_string(std::numeric_limits<V>::lowest()) +
                          " to " + std::to_string(std::numeric_limits<V>::max()));
    } else if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<V>::max()))) {
        node.FailWith(what + " is beyond the range of its number type");
    }
    return static_cast<V>(value);
}

}  // namespace detail

template <typename T>
void ReadJsonValue(const JsonReader& node, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = detail::ReadBool(node);
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(detail::ReadInteger(node, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                                 static_cast<std::uint64_t>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = detail::NarrowNumber<T>(node, detail::ReadNumber(node), "the number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = detail::ReadString(node);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (NamedEnum<T>) {
            constexpr std::size_t count = std::size(EnumNames<T>::names);
            if (node.Json().is_string()) {
                out = static_cast<T>(detail::ReadEnum(node, EnumNames<T>::names, count, ShortTypeName<T>()));
                return;
            }
        }
        if (!node.Json().is_number_integer()) {
            if constexpr (NamedEnum<T>)
                node.Fail("a " + ShortTypeName<T>() + " name or integer");
            else
                node.Fail("an integer (" + ShortTypeName<T>() + " values are not named)");
        }
        out = static_cast<T>(detail::ReadInteger(node, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                                 static_cast<std::uint64_t>(std::numeric_limits<U>::max())));
    } else if constexpr (detail::IsGlmVec<T>::value) {
        double values[4] = {0, 0, 0, 0};
        detail::ReadVector(node, values, T::length());
        for (int i = 0; i < T::length(); ++i)
            out[i] = detail::NarrowNumber<typename T::value_type>(node, values[i], "component " + std::to_string(i));
    } else if constexpr (detail::IsRef<T>::value) {
        using A = std::remove_reference_t<decltype(*out.Get())>;
        if (node.IsNull()) {
            out.Reset();
            return;
        }
        if (!node.Json().is_string()) node.Fail("an asset path string");
        const std::string& path = node.Json().template get_ref<const std::string&>();
        // A reference that does not resolve stays null; Load has logged why.
        out = path.empty() ? Ref<A>() : Resources::Load<A>(path);
        if (!path.empty() && !out) node.NoteUnresolved(path);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Base = typename T::element_type;
        if (node.IsNull()) {
            out.reset();
            return;
        }
        const std::string& typeName = detail::ReadTypeName(node, ShortTypeName<Base>());
        std::unique_ptr<Base> made = TypeRegistry::Create<Base>(typeName);
        if (!made) detail::FailUnknownType(node, typeName, ShortTypeName<Base>(), TypeRegistry::Names<Base>());
        if constexpr (detail::Record<Base>) made->Read(node);
        out = std::move(made);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!node.IsArray()) node.Fail("an array");
        T values(node.Size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                ReadJsonValue(node.Element(i), b);
                values[i] = b;
            } else {
                ReadJsonValue(node.Element(i), values[i]);
            }
        }
        out = std::move(values);
    } else if constexpr (detail::IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        T values;
        if (node.IsObject()) {
            for (auto it = node.Json().begin(); it != node.Json().end(); ++it) {
                K key{};
                if constexpr (std::is_same_v<K, std::string>) {
                    key = it.key();
                } else {
                    constexpr bool numeric = std::is_arithmetic_v<K> || (std::is_enum_v<K> && !NamedEnum<K>);
                    const nlohmann::json keyJson = detail::KeyValue(it.key(), numeric);
                    ReadJsonValue(node.Field(it.key()).WithValue(keyJson), key);
                }
                V value{};
                ReadJsonValue(node.Field(it.key()), value);
                values[std::move(key)] = std::move(value);
            }
        } else if (node.IsArray()) {
            for (std::size_t i = 0; i < node.Size(); ++i) {
                JsonReader entry = node.Element(i);
                if (!entry.IsObject()) entry.Fail("an object with \"key\" and \"value\"");
                K key{};
                V value{};
                ReadJsonValue(entry.Field("key"), key);
                entry.Get("value", value);
                values[std::move(key)] = std::move(value);
            }
        } else {
            node.Fail("an object or an array of {\"key\", \"value\"} pairs");
        }
        out = std::move(values);
    } else if constexpr (detail::Record<T>) {
        if (!node.IsObject()) node.Fail("an object");
        out.Read(node);
    } else if constexpr (detail::HasJsonValue<T>) {
        JsonValue<T>::Read(node, out);
    } else {
        static_assert(detail::Record<T>, "no JSON reading for this type: give it Read(const JsonReader&) or specialise JsonValue<T>");
    }
}

}  // namespace Engine
