#pragma once

#include <any>
#include <typeinfo>
#include <vector>

namespace Varidezeroz::Core {

// Declared for completeness of the toolbox; there is no static constructor to call.
class StaticUtility {
public:
    static constexpr const char* NOT_SUPPORTED_MESSAGE =
        "There is some kind of problem. Not a problem to call base class static constructor though. Weird.";

    [[noreturn]] static void InvokeStaticConstructor(const std::type_info& type,
                                                     const std::vector<std::any>& parameters);
};

}  // namespace Varidezeroz::Core
