#pragma once

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <typeinfo>

namespace Varidezeroz::Core {

// The referenced object, or a MissingReferenceError naming the owner, the field and
// the expected type, so a scene set up without it says what to fix at the first use.
template <class T>
T& Require(const Engine::Ref<T>& reference, const Engine::Object& owner, const char* field) {
    if (T* target = reference.TryGet()) return *target;
    throw Engine::MissingReferenceError("'" + owner.Describe() + "': " + field + " (" +
                                        Engine::TypeDisplayName(typeid(T)) + ") " +
                                        (reference.IsSet() ? "has been destroyed" : "is not set"));
}

}  // namespace Varidezeroz::Core
