/*
 * Scans Fields in order; the result points into that vector, so growth can invalidate it.
 */
#include "game/core/TypeDescription.h"

namespace Varidezeroz::Assistance {

const FieldDescription* TypeDescription::FindField(std::string_view name) const {
    for (const FieldDescription& field : Fields)
        if (field.Name == name) return &field;
    return nullptr;
}

}  // namespace Varidezeroz::Assistance
