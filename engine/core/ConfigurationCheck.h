#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

// What a loader asks of a component once every field of its file is read: the references and
// values it cannot work without (Component::CheckConfiguration). A refusal is a
// ConfigurationError naming the field; the loader adds the file, the object and the component
// and refuses the file, so a game never starts half-configured.
class ConfigurationCheck {
public:
    // Refuses the configuration.
    [[noreturn]] void Fail(std::string_view field, const std::string& problem);

    // A reference the component cannot work without.
    template <class T>
    void Require(const Ref<T>& reference, std::string_view field) {
        if (!reference) FailUnset(field, typeid(T));
    }
    // A list of references that must all be set, with at least `minimum` entries.
    template <class T>
    void RequireEach(const std::vector<Ref<T>>& list, std::string_view field, std::size_t minimum = 0) {
        if (list.size() < minimum) FailTooFew(field, list.size(), minimum);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) FailUnset(std::string(field) + "[" + std::to_string(i) + "]", typeid(T));
    }

private:
    [[noreturn]] void FailUnset(std::string_view field, const std::type_info& type);
    [[noreturn]] void FailTooFew(std::string_view field, std::size_t count, std::size_t minimum);
};

}  // namespace Engine
