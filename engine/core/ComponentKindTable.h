#pragma once

#include "engine/core/ComponentKind.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

// Kinds by the address of the dynamic type's type_info, looked up on every attach: open
// addressing in a power-of-two table, so a lookup is a multiply and a probe or two.
class ComponentKindTable {
public:
    ComponentKind* Find(const std::type_info& type) const {
        if (slots.empty()) return nullptr;
        for (std::size_t i = Home(&type);; i = (i + 1) & (slots.size() - 1)) {
            if (slots[i].Type == &type) return slots[i].Kind;
            if (!slots[i].Type) return nullptr;
        }
    }
    void Add(const std::type_info& type, ComponentKind& kind);

private:
    struct Slot {
        const std::type_info* Type = nullptr;
        ComponentKind* Kind = nullptr;
    };
    std::size_t Home(const std::type_info* type) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) &
               (slots.size() - 1);
    }
    void Place(const std::type_info* type, ComponentKind* kind);
    void Grow();

    std::vector<Slot> slots;
    std::size_t count = 0;
};

}  // namespace Engine
