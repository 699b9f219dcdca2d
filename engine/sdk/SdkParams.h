#pragma once
// Parameters of a publisher-SDK call: an ordered list of name/value pairs. The order is kept all the way
// to the log line, because reports compare events parameter by parameter.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// int is 64-bit so mission numbers and counters never narrow; const char* becomes a string, not a bool.
struct SdkValue {
    std::variant<std::string, std::int64_t, double, bool> value;

    SdkValue(std::string s) : value(std::move(s)) {}
    SdkValue(const char* s) : value(std::string(s)) {}
    SdkValue(int i) : value(static_cast<std::int64_t>(i)) {}
    SdkValue(long i) : value(static_cast<std::int64_t>(i)) {}
    SdkValue(long long i) : value(static_cast<std::int64_t>(i)) {}
    SdkValue(float f) : value(static_cast<double>(f)) {}
    SdkValue(double f) : value(f) {}
    SdkValue(bool b) : value(b) {}

    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsFloat() const { return std::holds_alternative<double>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    // Each throws std::bad_variant_access when the value holds another kind.
    const std::string& AsString() const { return std::get<std::string>(value); }
    std::int64_t AsInt() const { return std::get<std::int64_t>(value); }
    double AsFloat() const { return std::get<double>(value); }
    bool AsBool() const { return std::get<bool>(value); }

    friend bool operator==(const SdkValue&, const SdkValue&) = default;
};

struct SdkParam {
    std::string key;
    SdkValue value;
    friend bool operator==(const SdkParam&, const SdkParam&) = default;
};

using SdkParams = std::vector<SdkParam>;

// The value under a key, or null when the list has none.
const SdkValue* FindSdkParam(const SdkParams& params, const std::string& key);

}  // namespace Engine
