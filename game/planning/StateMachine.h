#pragma once

#include "game/planning/IState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Varidezeroz::Experimental {

// A stack of states of which only the top one runs. Push covers the top (its Exit, then the new
// state's Enter), Pop removes it (its Exit, then the uncovered state's Enter), Replace swaps it
// (its Exit, then the new state's Enter). A state may change the stack from its Enter and Update
// (not from Exit): a state taken off the stack lives until the outermost call into the machine
// returns, so a state that pops itself returns into a live object.
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    void Push(std::unique_ptr<IState> state);
    // Does nothing on an empty stack; returns whether a state was popped.
    bool Pop();
    // On an empty stack, the same as Push.
    void Replace(std::unique_ptr<IState> state);
    // Updates the top state, if any.
    void Update(float deltaTime);

    // Null when the stack is empty.
    IState* Top() const { return states.empty() ? nullptr : states.back().get(); }
    std::size_t Count() const { return states.size(); }

private:
    class Call;

    void EnterTop();
    // Exits and takes off the top state, keeping it alive until the outermost call ends.
    void RetireTop();

    std::vector<std::unique_ptr<IState>> states;
    std::vector<std::unique_ptr<IState>> retired;
    int depth = 0;
};

}  // namespace Varidezeroz::Experimental
