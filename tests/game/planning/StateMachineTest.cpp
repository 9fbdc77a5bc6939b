/*
 * Checks the order in which a stack of states is entered, exited, updated and freed. States made
 * by the fixture write each hook, and their own destruction, into one shared journal. A test
 * drives the machine, takes the journal and compares it with the exact sequence expected. The
 * order matters most when a state removes itself from inside its own update.
 */
#include "game/planning/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Varidezeroz::Experimental::IState;
using Varidezeroz::Experimental::StateMachine;

namespace {

// Writes every hook it receives to a shared journal; an update may run an action on the machine.
class JournalState final : public IState {
public:
    // The journal is kept by reference and is written to even from the destructor, so it has to
    // outlive the state.
    JournalState(std::string stateName, std::vector<std::string>& sharedJournal,
                 std::function<void()> updateAction = {})
        : name(std::move(stateName)), journal(sharedJournal), onUpdate(std::move(updateAction)) {}
    ~JournalState() override { journal.push_back(name + " freed"); }

    void Enter() override { journal.push_back(name + " enter"); }
    void Exit() override { journal.push_back(name + " exit"); }
    void Update(float deltaTime) override {
        // Whole milliseconds keep the text easy to compare: 0.5 is written as 500 and 0.25 as 250,
        // both without rounding error.
        journal.push_back(name + " update " + std::to_string(static_cast<int>(deltaTime * 1000)));
        // Calling an empty std::function would throw, and most states are made without an action.
        if (onUpdate) onUpdate();
        // Touches this object after the action, so a state freed by its own pop is caught.
        journal.push_back(name + " update done");
    }

private:
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onUpdate;
};

class StateMachineTest : public ::testing::Test {
protected:
    std::unique_ptr<IState> Make(const std::string& name, std::function<void()> onUpdate = {}) {
        return std::make_unique<JournalState>(name, journal, std::move(onUpdate));
    }
    // Empties the journal as it returns it, so each comparison covers only what happened since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Must stay declared before the machine. Members are destroyed in reverse order, and states
    // still on the stack write "freed" here as the machine goes.
    std::vector<std::string> journal;
    StateMachine machine;
};

// Walks one machine through its operations. A push exits the state beneath before entering the new
// one, and a pop enters the uncovered state again before freeing the popped one. Replace changes
// the top without touching what lies below, so the count stays 2.
TEST_F(StateMachineTest, OnlyTheTopStateIsEnteredAndUpdated) {
    machine.Update(0.016f);
    EXPECT_EQ(machine.Top(), nullptr);
    machine.Push(Make("walk"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"walk enter"}));
    machine.Push(Make("dig"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"walk exit", "dig enter"}));
    machine.Update(0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dig update 500", "dig update done"}));
    machine.Replace(Make("rest"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"dig exit", "rest enter", "dig freed"}));
    EXPECT_EQ(machine.Count(), 2u);
    EXPECT_TRUE(machine.Pop());
    EXPECT_EQ(Take(), (std::vector<std::string>{"rest exit", "walk enter", "rest freed"}));
    EXPECT_TRUE(machine.Pop());
    EXPECT_EQ(Take(), (std::vector<std::string>{"walk exit", "walk freed"}));
    EXPECT_FALSE(machine.Pop());
    // On an empty stack Replace acts as a push. The journal holds only "idle enter", so the
    // refused Pop just before it wrote nothing.
    machine.Replace(Make("idle"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"idle enter"}));
}

TEST_F(StateMachineTest, AStateThatPopsOrReplacesItselfIsFreedOnlyAfterItsUpdate) {
    machine.Push(Make("walk"));
    // The action pops dig while dig's Update is still running. "dig update done" has to come
    // before "dig freed", and walk is entered but not updated in the same call.
    machine.Push(Make("dig", [this] { machine.Pop(); }));
    Take();
    machine.Update(0.25f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"dig update 250", "dig exit", "walk enter", "dig update done", "dig freed"}));
    // Here the running state is swapped for another instead of uncovering one. The Take that
    // follows discards the entries from replacing walk, leaving only those of the update.
    machine.Replace(Make("rest", [this] { machine.Replace(Make("wake")); }));
    Take();
    machine.Update(0.25f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rest update 250", "rest exit", "wake enter", "rest update done",
                                                "rest freed"}));
    ASSERT_EQ(machine.Count(), 1u);
}

// A null state is rejected with an exception before the stack changes, so the count is still 0.
TEST_F(StateMachineTest, NoStateIsRefused) {
    EXPECT_THROW(machine.Push(nullptr), std::invalid_argument);
    EXPECT_THROW(machine.Replace(nullptr), std::invalid_argument);
    EXPECT_EQ(machine.Count(), 0u);
}

}  // namespace
