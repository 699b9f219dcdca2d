#pragma once
// The engine's failure kinds. What escapes a callback is caught by the engine and logged with context.
#include <stdexcept>
#include <string>

namespace Engine {

// A framework operation the game does not supply.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An operation called in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A bad argument; names the parameter.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message.empty() ? "Value cannot be null. (Parameter '" + paramName + "')"
                                                : message + " (Parameter '" + paramName + "')"),
          paramName(std::move(paramName)) {}
    explicit ArgumentError(std::string paramName) : ArgumentError(std::move(paramName), "") {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

// A reference the code relies on is missing (a settings asset, a blackboard entry).
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
