#pragma once

#include "game/core/FieldDescription.h"

#include <string>
#include <string_view>
#include <vector>

namespace Varidezeroz::Assistance {

// What the field-path lookups need to know of a type: its instance fields (public and
// non-public alike) or, for an array type, its element type. Descriptions refer to each
// other by address, so the caller keeps them alive and in place while they are used.
class TypeDescription {
public:
    std::string Name;
    bool IsArray = false;
    const TypeDescription* ElementType = nullptr;
    std::vector<FieldDescription> Fields;

    // Null when no field has that name.
    const FieldDescription* FindField(std::string_view name) const;
};

}  // namespace Varidezeroz::Assistance
