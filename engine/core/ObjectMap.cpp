#include "engine/core/ObjectMap.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

void ObjectMap::Reset(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;  // at most half full: probes stay short
    Use(capacity);
}

// Only the first `capacity` slots are in use, so a small map after a large one clears little.
void ObjectMap::Use(std::size_t capacity) {
    if (slots.size() < capacity) slots.resize(capacity);
    std::fill_n(slots.begin(), capacity, Slot{});
    mask = capacity - 1;
    shift = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift;
    count = 0;
}

void ObjectMap::Insert(const Object* key, Object* value) {
    if (slots.empty()) {
        Reset(0);
    } else if ((count + 1) * 2 > mask + 1) {
        const std::vector<Slot> old(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(mask + 1));
        Use((mask + 1) * 2);
        for (const Slot& slot : old)
            if (slot.Key) Insert(slot.Key, slot.Value);
    }
    std::size_t i = Home(key);
    while (slots[i].Key && slots[i].Key != key) i = (i + 1) & mask;
    if (!slots[i].Key) ++count;
    slots[i] = {key, value};
}

}  // namespace Engine
