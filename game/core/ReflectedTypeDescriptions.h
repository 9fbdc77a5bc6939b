#pragma once

#include "game/core/TypeDescription.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace Varidezeroz::Assistance {

// Type descriptions of the registered component and data-asset types, read from
// their reflected fields, so field-path lookups work on the system's own types.
// Descriptions live as long as this object.
class ReflectedTypeDescriptions {
public:
    // Null when no creatable type of that name is registered.
    const TypeDescription* Describe(std::string_view registeredTypeName);

    // Used while describing: one shared description per leaf type name, and fresh ones
    // for arrays and records.
    const TypeDescription& Leaf(const std::string& name);
    TypeDescription& Make(std::string name);

private:
    std::deque<TypeDescription> descriptions;  // stable addresses
    std::map<std::string, const TypeDescription*, std::less<>> leaves;
    std::map<std::string, const TypeDescription*, std::less<>> described;
};

}  // namespace Varidezeroz::Assistance
