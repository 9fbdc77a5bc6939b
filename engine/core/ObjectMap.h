#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

// Object-to-object map in one flat array (open addressing, linear probing): no heap
// block per entry, and the array is kept for the next use after Reset.
class ObjectMap {
public:
    // Empties the map and makes room for that many entries.
    void Reset(std::size_t expected);
    void Insert(const Object* key, Object* value);
    // The value of the key, or null.
    Object* Find(const Object* key) const {
        if (count == 0) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            if (slots[i].Key == key) return slots[i].Value;
            if (!slots[i].Key) return nullptr;
        }
    }

private:
    struct Slot {
        const Object* Key = nullptr;
        Object* Value = nullptr;
    };

    // Fibonacci hashing: the product's top bits spread neighbouring addresses apart.
    std::size_t Home(const Object* key) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void Use(std::size_t capacity);

    std::vector<Slot> slots;
    std::size_t mask = 0;
    int shift = 64;
    std::size_t count = 0;
};

}  // namespace Engine
