#pragma once

namespace Varidezeroz::Experimental {

// A state of a StateMachine: entered when it becomes the top of the stack, left when it stops
// being the top (covered by a push, popped or replaced), updated while it is the top.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
};

}  // namespace Varidezeroz::Experimental
