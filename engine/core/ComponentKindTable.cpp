/*
 * Fills the hash table of component kinds, growing it before it gets crowded.
 */
#include "engine/core/ComponentKindTable.h"

namespace Engine {

void ComponentKindTable::Add(const std::type_info& type, ComponentKind& kind) {
    // At most half full, so every probe reaches an empty slot: with 16 slots, the ninth entry
    // grows the table first.
    if ((count + 1) * 2 > slots.size()) Grow();
    Place(&type, &kind);
    ++count;
}

void ComponentKindTable::Place(const std::type_info* type, ComponentKind* kind) {
    std::size_t i = Home(type);
    while (slots[i].Type) i = (i + 1) & (slots.size() - 1);
    slots[i] = {type, kind};
}

// Home slots depend on the table size, so every entry is placed again.
void ComponentKindTable::Grow() {
    std::vector<Slot> old(slots.empty() ? 16 : slots.size() * 2);
    old.swap(slots);
    for (const Slot& slot : old)
        if (slot.Type) Place(slot.Type, slot.Kind);
}

}  // namespace Engine
