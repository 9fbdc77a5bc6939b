#pragma once

#include "engine/core/Vector3.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Component;
class Object;
}  // namespace Engine

// The configured fields of a component as content sees them, read through its reflection by
// their content names: a driver outside the game reads what a scene file could set, and needs
// no access the component does not give content. A snapshot: values as they were when read.
class ReflectedFields {
public:
    explicit ReflectedFields(Engine::Component& component);

    // Each throws std::logic_error naming the component and the field when the component has no
    // field of that name and kind.
    float Float(std::string_view name) const;
    Engine::Vector3 Vector(std::string_view name) const;
    // The referenced object, or null for none (or one destroyed).
    Engine::Object* Reference(std::string_view name) const;

private:
    template <class T>
    static const T& Find(const std::vector<std::pair<std::string, T>>& fields, std::string_view name,
                         const std::string& owner, const char* kind);

    std::string owner;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Engine::Vector3>> vectors;
    std::vector<std::pair<std::string, Engine::Object*>> references;

    friend class ReflectedFieldCollector;
};
