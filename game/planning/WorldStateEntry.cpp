/*
 * Exposes one key and value pair to a field visitor and folds a list of such pairs into a
 * WorldState.
 */
#include "game/planning/WorldStateEntry.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Experimental {

void WorldStateEntry::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Key", Key);
    visitor.Field("Value", Value);
}

WorldState WorldStateEntry::ToState(const std::vector<WorldStateEntry>& entries) {
    WorldState state;
    // Set overwrites, so the last entry wins when a key is repeated.
    for (const WorldStateEntry& entry : entries) state.Set(entry.Key, entry.Value);
    return state;
}

}  // namespace Varidezeroz::Experimental
