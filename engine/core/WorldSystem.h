#pragma once

namespace Engine {

class World;

// An engine area (physics, input, tweens, rendering) that takes part in the frame.
// Each hook runs at its place in the world's frame order.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After the fixed-step hooks of behaviours: step the simulation, send contacts.
    virtual void FixedStep(World&) {}
    // Before first-frame hooks: deliver platform input.
    virtual void Input(World&) {}
    // After per-frame hooks and routines: advance tweens and other animation.
    virtual void AfterUpdate(World&) {}
    // After late per-frame hooks.
    virtual void Render(World&) {}
    // Before objects are freed at the end of the frame; systems drop what refers to them.
    virtual void EndOfFrame(World&) {}
};

}  // namespace Engine
