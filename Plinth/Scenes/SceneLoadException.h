#pragma once
#include <stdexcept>
#include <string>

namespace Marlow::Plinth::Scenes {

// Thrown when a scene reference cannot be loaded.
class SceneLoadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Marlow::Plinth::Scenes
