/*
 * Walks a dotted property path through type descriptions to find the field holding the object that
 * owns the last component. The text overload cuts the path into names and hands them to the span
 * overload, which follows field types from the root. The result points into the caller's
 * descriptions.
 */
#include "game/core/TypeExtensions.h"

#include "game/core/TypeDescription.h"

#include <vector>

namespace Varidezeroz::Assistance {

bool TypeExtensions::IsException(std::string_view fieldName) {
    for (const std::string_view exception : PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS)
        if (fieldName.starts_with(exception)) return true;
    return false;
}

const FieldDescription* TypeExtensions::GetParentObjectFieldInfoViaPath(const TypeDescription& type,
                                                                        std::string_view path) {
    std::vector<std::string> fieldNames;
    // Empty pieces are kept, so "a..b" gives three names. An empty path gives one empty name and
    // therefore null.
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        fieldNames.emplace_back(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return GetParentObjectFieldInfoViaPath(type, fieldNames);
}

const FieldDescription* TypeExtensions::GetParentObjectFieldInfoViaPath(const TypeDescription& type,
                                                                        std::span<const std::string> fieldNames) {
    const std::size_t count = fieldNames.size();
    const FieldDescription* field = nullptr;
    const TypeDescription* current = &type;
    // The last component is not looked up, so a wrong final name goes unnoticed.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (current == nullptr) return nullptr;
        if (current->IsArray) {
            // Step over "Array" and "data[k]". If only the last component is left, it is a
            // field of the element and the array field found so far is its holder.
            current = current->ElementType;
            // In "items.Array.data[2].b.c", i goes from 1 to 3, landing on "b".
            i += 2;
            if (i + 1 >= count) break;
            if (current == nullptr) return nullptr;
        }
        field = current->FindField(fieldNames[i]);
        if (field == nullptr) return nullptr;
        // In "items.Array.data[2]", i is 0 and count is 3: no element field follows.
        if (field->Type != nullptr && field->Type->IsArray && i + 3 >= count) return field;
        current = field->Type;
    }
    return field;
}

}  // namespace Varidezeroz::Assistance
