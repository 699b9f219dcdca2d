#pragma once
// Screenshot: writes what the running application shows as a PNG (the window's pixels, or a software
// drawing of the same frame when headless).
#include <string>

namespace Engine {

class Screenshot {
public:
    // False, with a logged error naming the file, when it cannot be written.
    static bool Save(const std::string& path);
};

}  // namespace Engine
