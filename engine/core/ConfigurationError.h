#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A component's refusal of its configuration (see ConfigurationCheck): the field and the problem.
// Loaders place it at the file, object and component it stands in.
class ConfigurationError : public std::logic_error {
public:
    ConfigurationError(std::string fieldName, const std::string& description)
        : std::logic_error(fieldName + ": " + description), field(std::move(fieldName)), problem(description) {}

    const std::string& Field() const { return field; }
    const std::string& Problem() const { return problem; }

private:
    std::string field;
    std::string problem;
};

}  // namespace Engine
