/*
 * Fills the function table by expanding one load statement for each entry, from linked symbols on
 * Emscripten and through the loader elsewhere.
 */
#include "engine/render/backends/GlFunctions.h"

#include <stdexcept>

namespace Engine {

GlFunctions::GlFunctions(GlProcLoader loader) {
    // Required on Emscripten too, although the loader is not called there.
    if (!loader) throw std::runtime_error("OpenGL: no function loader was given");
#ifdef __EMSCRIPTEN__
#define ENGINE_GL_LOAD(type, name) name = &::gl##name;
#else
#define ENGINE_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(loader("gl" #name));                \
    if (!name)                                                        \
        throw std::runtime_error("OpenGL: the driver has no gl" #name \
                                 " (an OpenGL 3.3 core or ES 3.0 context is needed)");
#endif
    // Entries load in table order, so the error names the first one missing.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
}

}  // namespace Engine
