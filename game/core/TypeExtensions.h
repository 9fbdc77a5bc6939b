#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Varidezeroz::Assistance {

struct FieldDescription;
class TypeDescription;

// Field lookups along serialised property paths such as "items.Array.data[2].name".
class TypeExtensions {
public:
    // The path components that stand for array elements rather than fields.
    static constexpr std::array<std::string_view, 2> PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS{"Array", "data["};

    static bool IsException(std::string_view fieldName);

    // The field that holds the object owning the path's last component: "a.b.c" gives b, and
    // a path ending inside an array ("items.Array.data[2]", "items.Array.data[2].name") gives
    // the array field. Null for a path of one component, or when a component names no field.
    static const FieldDescription* GetParentObjectFieldInfoViaPath(const TypeDescription& type, std::string_view path);
    static const FieldDescription* GetParentObjectFieldInfoViaPath(const TypeDescription& type,
                                                                   std::span<const std::string> fieldNames);
};

}  // namespace Varidezeroz::Assistance
