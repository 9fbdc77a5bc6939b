#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Engine {

class Object;

// Liveness block of an object: outlives it while something holds it, so handles can
// tell that it is gone and say what it was. Its holders are the object itself, the
// handles to it, and the blocks of destroyed objects whose path runs through it.
// Blocks come from a pool and go back to it when the last holder lets go, so a handle
// never sees its block reused. Objects and handles belong to the main thread.
class ObjectLife {
public:
    // A block for a new object, held by it.
    static ObjectLife* Create(const Object& owner);

    void Hold() { ++holders; }
    void Drop() {
        if (--holders == 0) Recycle();
    }
    bool Alive() const { return owner != nullptr; }
    // Held by more than its object: someone may ask what it was.
    bool Watched() const { return holders > 1; }

    // At destruction, what naming the object later takes: its name, the block its path
    // continues from (the parent's for a scene object, the owner's for a component) and,
    // for a component, its type. The path itself is built only when asked for.
    void Keep(const std::string& name, ObjectLife* pathParent, const std::type_info* componentType);
    bool Kept() const { return kept; }
    void Die() { owner = nullptr; }

    // "Level/Door/Panel", "Level/Door (Marker)": the object's path now, or as it was
    // when it was destroyed; "" for an object freed without being destroyed.
    std::string LastKnownPath() const;

private:
    ObjectLife() = default;
    void Recycle();

    const Object* owner = nullptr;
    ObjectLife* pathParent = nullptr;  // held; links the free blocks while pooled
    const std::type_info* componentType = nullptr;
    std::string name;
    std::uint32_t holders = 0;
    bool kept = false;
};

}  // namespace Engine
