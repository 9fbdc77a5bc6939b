#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

// Raised when an absent reference is used: a configuration error, never undefined behaviour.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Readable name of a C++ type ("LevelManager", "Engine::Transform").
std::string TypeDisplayName(const std::type_info& type);

[[noreturn]] void ThrowMissingReference(const std::type_info& type, const std::string& detail);

}  // namespace Engine
