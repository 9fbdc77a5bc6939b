/*
 * Checks the order and identity rules of Engine::Event by letting handlers append to a journal and
 * comparing the whole journal after a Raise. Member, free-function and lambda handlers are
 * covered, along with a handler list that changes while a raise is running. Listeners keep only a
 * pointer to the journal, so each test declares the journal before the listeners and the event
 * that use it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void OnRaised() { journal->push_back(name); }
    void OnValue(int value) { journal->push_back(name + std::to_string(value)); }
};

// FreeHandler has no target object that could carry a journal, so the test points this global at
// its local journal before raising and resets it before that journal goes out of scope.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler() { freeJournal->push_back("free"); }

TEST(EventTest, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Engine::Event<int> event;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Listener::OnValue>(&b);
    event.Subscribe<&Listener::OnValue>(&a);
    event.Raise(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a7", "b7", "a7"}));
}

TEST(EventTest, UnsubscribeRemovesTheMostRecentEqualSubscription) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Engine::Event<> event;
    event.Subscribe<&Listener::OnRaised>(&a);
    event.Subscribe<&Listener::OnRaised>(&b);
    event.Subscribe<&Listener::OnRaised>(&a);
    // The list is a, b, a at this point. Dropping the last a leaves a, b, while dropping the first
    // would leave b, a, so the journal tells the two apart.
    event.Unsubscribe<&Listener::OnRaised>(&a);
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // Delegates compare by target and method, not by how they were made.
    event.Unsubscribe(Engine::Event<>::Handler::Member<&Listener::OnRaised>(&b));
    journal.clear();
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    event.Unsubscribe<&Listener::OnRaised>(&b);  // not subscribed: nothing happens
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ChangesDuringARaiseCountFromTheNextRaise) {
    std::vector<std::string> journal;
    Listener late{&journal, "late"};
    Engine::Event<> event;
    Engine::Event<>::Handler self;
    // self is captured by reference because it is assigned only after SubscribeLambda returns. By
    // the time Raise runs the body, it holds the handler to remove.
    self = event.SubscribeLambda([&] {
        journal.push_back("self");
        event.Unsubscribe(self);
        event.Subscribe<&Listener::OnRaised>(&late);
    });
    Listener after{&journal, "after"};
    event.Subscribe<&Listener::OnRaised>(&after);
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "after"}));
    journal.clear();
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"after", "late"}));
}

TEST(EventTest, FreeFunctionsAndLambdasAreComparableHandlers) {
    std::vector<std::string> journal;
    freeJournal = &journal;
    Engine::Event<> event;
    event.Subscribe(Engine::Event<>::Handler::Free<&FreeHandler>());
    auto token = event.SubscribeLambda([&] { journal.push_back("lambda"); });
    auto otherLambda = Engine::Event<>::Handler::Lambda([&] { journal.push_back("never"); });
    event.Unsubscribe(otherLambda);  // a different lambda is a different handler
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"free", "lambda"}));
    event.Unsubscribe(token);
    event.Unsubscribe(Engine::Event<>::Handler::Free<&FreeHandler>());
    EXPECT_EQ(event.Count(), 0u);
    freeJournal = nullptr;
}

}  // namespace
