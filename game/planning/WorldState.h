#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Varidezeroz::Experimental {

// Named booleans an agent believes about its world; a name it does not hold is false. The same
// type holds an action's preconditions and effects and an agent's goal, where a false entry is
// a condition or change of its own.
class WorldState {
public:
    using Values = std::map<std::string, bool, std::less<>>;

    WorldState() = default;
    explicit WorldState(Values values) : values(std::move(values)) {}

    bool Get(std::string_view key) const;
    void Set(const std::string& key, bool value) { values.insert_or_assign(key, value); }
    const Values& Entries() const { return values; }

    // Every entry of `conditions` has its value here.
    bool Satisfies(const WorldState& conditions) const;
    // This state with every entry of `effects` written over it.
    WorldState With(const WorldState& effects) const;
    // The same beliefs with the false entries left out, so equal beliefs compare equal.
    WorldState Canonical() const;

    // "HAS_TOOL, IS_TIRED": the true names in order, or "nothing".
    std::string Text() const;

    bool operator==(const WorldState&) const = default;
    // Entry by entry, for ordered sets of states.
    bool operator<(const WorldState& other) const { return values < other.values; }

private:
    Values values;
};

}  // namespace Varidezeroz::Experimental
