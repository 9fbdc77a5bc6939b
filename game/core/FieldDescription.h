#pragma once

#include <string>

namespace Varidezeroz::Assistance {

class TypeDescription;

// One instance field of a described type.
struct FieldDescription {
    std::string Name;
    const TypeDescription* Type = nullptr;
};

}  // namespace Varidezeroz::Assistance
