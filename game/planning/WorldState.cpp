/*
 * Answers planning questions over an ordered map of named booleans: lookup, condition checks,
 * applying effects and printing. Satisfies asks through Get, which reads a missing name as false,
 * so a false condition is met by a state that does not hold the name at all.
 */
#include "game/planning/WorldState.h"

namespace Varidezeroz::Experimental {

bool WorldState::Get(std::string_view key) const {
    const auto found = values.find(key);
    return found != values.end() && found->second;
}

bool WorldState::Satisfies(const WorldState& conditions) const {
    for (const auto& [key, value] : conditions.values)
        if (Get(key) != value) return false;
    return true;
}

WorldState WorldState::With(const WorldState& effects) const {
    WorldState result = *this;
    for (const auto& [key, value] : effects.values) result.Set(key, value);
    return result;
}

// {A: true, B: false} becomes {A: true}. The defaulted comparison works on the raw entries, where
// a stored false differs from a missing name.
WorldState WorldState::Canonical() const {
    WorldState result;
    for (const auto& [key, value] : values)
        if (value) result.values.emplace(key, true);
    return result;
}

std::string WorldState::Text() const {
    std::string text;
    for (const auto& [key, value] : values) {
        if (!value) continue;
        if (!text.empty()) text += ", ";
        text += key;
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace Varidezeroz::Experimental
