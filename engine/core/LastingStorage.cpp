#include "engine/core/LastingStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::LastingStorage {

void Flush() {
#ifdef __EMSCRIPTEN__
    // The page's storage script (web/) does the writing; a page without one keeps the files in memory.
    EM_ASM({
        if (Module.gleamStorage) Module.gleamStorage.flush();
    });
#endif
}

}  // namespace Engine::LastingStorage
