/*
 * Turns a failed configuration check into a ConfigurationError. The specific failures only word
 * the problem and hand it to Fail, which throws, so the first problem found ends the check.
 */
#include "engine/core/ConfigurationCheck.h"

#include "engine/core/ConfigurationError.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// Content spells types by their registered names ("Transform", not "Engine::Transform").
std::string ContentName(const std::type_info& type) {
    // Types missing from the registry fall back to their display name, so the message still names
    // something.
    if (const TypeInfo* registered = TypeRegistry::Instance().Find(type)) return registered->Name;
    return TypeDisplayName(type);
}

}  // namespace

void ConfigurationCheck::Fail(std::string_view field, const std::string& problem) {
    throw ConfigurationError(std::string(field), problem);
}

void ConfigurationCheck::FailUnset(std::string_view field, const std::type_info& type) {
    Fail(field, "not set; the component needs a " + ContentName(type) + " here");
}

// A count of 1 with a minimum of 2 reads "holds 1 entry; the component needs at least 2".
void ConfigurationCheck::FailTooFew(std::string_view field, std::size_t count, std::size_t minimum) {
    Fail(field, "holds " + std::to_string(count) + (count == 1 ? " entry" : " entries") +
                    "; the component needs at least " + std::to_string(minimum));
}

}  // namespace Engine
