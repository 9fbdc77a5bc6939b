#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstddef>

namespace Engine {

class Collider;
struct Collision;

// A component with an enabled switch, the frame hooks and routines.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Before the first frame hook, once, when first active and enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Runs the routine at once up to its first wait; it stops when this object is
    // deactivated or destroyed. Starting on an inactive behaviour does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool HasStarted() const { return started; }

private:
    friend class World;

    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

    bool enabled = true;
    bool live = false;  // OnEnable delivered and not yet OnDisable
    bool started = false;
    // Where the world lists it for the frame hooks and for its first-frame hook, so freeing
    // it clears those entries without a search.
    std::size_t frameSlot = NO_SLOT;
    std::size_t startSlot = NO_SLOT;
};

}  // namespace Engine
