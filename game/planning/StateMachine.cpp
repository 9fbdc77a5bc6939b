/*
 * Runs the states' hooks around each change of the stack, with the old top's Exit before the new
 * top's Enter. Every public method that calls a hook first opens a Call, so nested use from inside
 * a hook is counted in `depth`. Removed states move from `states` to `retired` and stay there
 * until that count is back to zero.
 */
#include "game/planning/StateMachine.h"

#include <stdexcept>

namespace Varidezeroz::Experimental {

// Counts the calls under way, so a state removed inside one is freed only once they have all returned.
class StateMachine::Call {
public:
    explicit Call(StateMachine& owner) : machine(owner) { ++owner.depth; }
    ~Call() {
        // If a state's Update calls Pop, depth goes 1, 2, 1, 0: the popped state is still held
        // when its own Update returns. A hook that throws also passes through here, so the count
        // stays balanced.
        if (--machine.depth == 0) machine.retired.clear();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    StateMachine& machine;
};

void StateMachine::EnterTop() {
    if (IState* top = Top()) top->Enter();
}

void StateMachine::RetireTop() {
    retired.push_back(std::move(states.back()));
    states.pop_back();
    // The state has already left the stack here, so Top() gives the one below it. In Push, by
    // contrast, the covered state is still Top() during its Exit.
    retired.back()->Exit();
}

void StateMachine::Push(std::unique_ptr<IState> state) {
    if (!state) throw std::invalid_argument("StateMachine::Push: no state");
    Call call(*this);
    if (IState* top = Top()) top->Exit();
    states.push_back(std::move(state));
    EnterTop();
}

bool StateMachine::Pop() {
    if (states.empty()) return false;
    Call call(*this);
    RetireTop();
    EnterTop();
    return true;
}

void StateMachine::Replace(std::unique_ptr<IState> state) {
    if (!state) throw std::invalid_argument("StateMachine::Replace: no state");
    Call call(*this);
    if (!states.empty()) RetireTop();
    states.push_back(std::move(state));
    EnterTop();
}

void StateMachine::Update(float deltaTime) {
    Call call(*this);
    if (IState* top = Top()) top->Update(deltaTime);
}

}  // namespace Varidezeroz::Experimental
