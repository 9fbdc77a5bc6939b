/*
 * Calls the page's storage flush in Emscripten builds, if the page defines one.
 */
#include "engine/core/backends/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

void FlushPersistentStorage() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.flushStorage) Module.flushStorage(););
#endif
}

}  // namespace Engine
