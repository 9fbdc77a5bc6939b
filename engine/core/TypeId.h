#pragma once

#include <cstdint>
#include <typeinfo>

namespace Engine {

// Small dense number of a C++ type known to the type registry: registered types get
// theirs at registration, other component types the first time one is asked for.
// Zero is no type.
using TypeId = std::uint32_t;
inline constexpr TypeId NO_TYPE_ID = 0;

// The registry's id of a type, giving it one if it has none yet.
TypeId TypeIdOf(const std::type_info& type);

// The id of T, kept per type so asking costs no lookup after the first time.
template <class T>
class StaticTypeId {
public:
    static TypeId Get() { return id != NO_TYPE_ID ? id : (id = TypeIdOf(typeid(T))); }

private:
    static inline TypeId id = NO_TYPE_ID;
};

}  // namespace Engine
