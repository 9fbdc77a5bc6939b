/*
 * Builds the text for missing-reference errors: a C++ type becomes a short readable name, which is
 * put in front of the caller's detail.
 */
#include "engine/core/MissingReferenceError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the raw name from type_info is used, so there is always some text.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (const std::string anonymous = "(anonymous namespace)::";;) {
        const std::size_t at = name.find(anonymous);
        if (at == std::string::npos) break;
        name.erase(at, anonymous.size());
    }
    // At most one prefix is removed, and only at the very front: "Engine::Transform" becomes
    // "Transform".
    for (const char* prefix : {"Engine::", "Varidezeroz::Core::", "Varidezeroz::Assistance::"}) {
        const std::string p(prefix);
        if (name.rfind(p, 0) == 0) return name.substr(p.size());
    }
    return name;
}

void ThrowMissingReference(const std::type_info& type, const std::string& detail) {
    throw MissingReferenceError("Missing " + TypeDisplayName(type) + ": " + detail);
}

}  // namespace Engine
