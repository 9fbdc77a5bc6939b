/*
 * Binds events to methods by name and checks which targets a raise reaches. Each target is a
 * component that writes its calls into a journal, so a test raises an event and then compares
 * journals. The cases follow a binding through its life: choosing an overload when added, refusal
 * of an unknown method, skipping of a destroyed target, and redirection when the object tree is
 * cloned.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

// Acts as both source and target: it owns three events with different argument types, and both Hit
// overloads note which one ran and with what value.
class Switchboard : public Engine::Behaviour {
public:
    Engine::BindableEvent<int> OnNumber;
    Engine::BindableEvent<> OnPing;
    Engine::BindableEvent<float> OnRatio;
    std::vector<std::string> journal;

    void Hit() { journal.push_back("Hit()"); }
    void Hit(int value) { journal.push_back("Hit(" + std::to_string(value) + ")"); }
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("OnNumber", OnNumber);
        v.Field("OnPing", OnPing);
        v.Field("OnRatio", OnRatio);
    }
};
ENGINE_REGISTER_TYPE(Switchboard);
// The two overloads share a name, so each is registered with its parameter list to tell them
// apart.
ENGINE_REGISTER_OVERLOAD(Switchboard, Hit, ());
ENGINE_REGISTER_OVERLOAD(Switchboard, Hit, (int));

// Widens the typed reference to the Object reference that the tests hand to AddPersistentCall.
Ref<Engine::Object> AsTarget(const Ref<Switchboard>& board) { return Ref<Engine::Object>(board); }

class BindableEventTest : public ::testing::Test {
protected:
    // Makes an object with one Switchboard; given a parent, the object becomes part of that
    // parent's tree, which the clone test relies on.
    Ref<Switchboard> Board(const char* name, Engine::Transform* parent = nullptr) {
        return test.World().CreateObject(name, parent)->AddComponent<Switchboard>();
    }
    Testing::TestWorld test;
};

TEST_F(BindableEventTest, ARaiseCallsTheOverloadTheCallWasBoundTo) {
    struct Case {
        const char* event;
        std::function<void(Switchboard&)> raise;
        const char* called;
    };
    // An overload taking the event's argument wins, so the int event gives Hit(5). No overload
    // takes a float, so OnRatio falls back to the one without parameters and its 0.5 is dropped.
    const std::vector<Case> cases{
        {"int", [](Switchboard& s) { s.OnNumber.Raise(5); }, "Hit(5)"},
        {"nothing", [](Switchboard& s) { s.OnPing.Raise(); }, "Hit()"},
        {"float, which no overload takes", [](Switchboard& s) { s.OnRatio.Raise(0.5f); }, "Hit()"},
    };
    const Ref<Switchboard> board = Board("Board");
    board->OnNumber.AddPersistentCall(AsTarget(board), "Hit");
    board->OnPing.AddPersistentCall(AsTarget(board), "Hit");
    board->OnRatio.AddPersistentCall(AsTarget(board), "Hit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // One board serves all cases, so earlier entries must go before the whole journal is
        // compared.
        board->journal.clear();
        c.raise(*board.Get());
        EXPECT_EQ(board->journal, std::vector<std::string>{c.called});
    }
}

TEST_F(BindableEventTest, ATargetDestroyedAfterBindingIsSkipped) {
    const Ref<Switchboard> source = Board("Source");
    const Ref<Switchboard> gone = Board("Gone");
    const Ref<Switchboard> kept = Board("Kept");
    source->OnNumber.AddPersistentCall(AsTarget(gone), "Hit");
    source->OnNumber.AddPersistentCall(AsTarget(kept), "Hit");
    source->OnNumber.AddPersistentCall(Ref<Engine::Object>(), "Hit");  // unset: calls nothing
    // The target is destroyed and a frame is run before the raise, so the binding outlives its
    // target. Only the kept board's journal is read afterwards.
    test.World().Destroy(gone->GetSceneObjectRef());
    test.Frames(1);

    source->OnNumber.Raise(3);
    EXPECT_EQ(kept->journal, std::vector<std::string>{"Hit(3)"});
}

TEST_F(BindableEventTest, ACallToAMethodTheTargetLacksIsRefusedWhenAdded) {
    const Ref<Switchboard> board = Board("Board");
    // Caught by hand instead of with EXPECT_THROW because the text is checked too: it must name
    // the object, its type and the missing method. FAIL is reached only if nothing was thrown.
    try {
        board->OnNumber.AddPersistentCall(AsTarget(board), "Smash");
        FAIL() << "expected the call to be refused";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "'Board (Switchboard)' has no method 'Smash' that an event can call");
    }
    // A refused call leaves no entry behind in the event.
    EXPECT_TRUE(board->OnNumber.PersistentCalls().empty());
}

TEST_F(BindableEventTest, ACloneCallsItsOwnTargetsInsideTheTreeAndTheSameOnesOutsideIt) {
    const Ref<Switchboard> outside = Board("Outside");
    const Ref<SceneObject> panel = test.World().CreateTemplate("Panel");
    const Ref<Switchboard> source = panel->AddComponent<Switchboard>();
    // Left is a child of the panel and so gets copied with it, while Outside belongs to no part of
    // the tree.
    const Ref<Switchboard> left = Board("Left", &panel->GetTransform());
    source->OnNumber.AddPersistentCall(AsTarget(left), "Hit");
    source->OnNumber.AddPersistentCall(AsTarget(outside), "Hit");
    // A component bound to itself is also a target inside the tree, so the copy must call the
    // copy.
    source->OnPing.AddPersistentCall(AsTarget(source), "Hit");

    const Ref<SceneObject> copy = test.World().Instantiate(*panel.Get());
    const Ref<Switchboard> copiedSource = copy->GetComponent<Switchboard>();
    // Left was the panel's one child, so child 0 of the copy is its counterpart.
    const Ref<Switchboard> copiedLeft = copy->GetTransform().GetChild(0).GetSceneObject().GetComponent<Switchboard>();
    copiedSource->OnNumber.Raise(7);
    copiedSource->OnPing.Raise();

    // OnNumber had two calls: the one to Left now reaches the copied Left, and the one to Outside
    // still reaches the same board.
    EXPECT_EQ(copiedLeft->journal, std::vector<std::string>{"Hit(7)"});
    EXPECT_EQ(outside->journal, std::vector<std::string>{"Hit(7)"});
    EXPECT_EQ(copiedSource->journal, std::vector<std::string>{"Hit()"});
    // Empty journals on the originals show that the copy holds no binding back into the tree it
    // came from.
    EXPECT_TRUE(left->journal.empty());
    EXPECT_TRUE(source->journal.empty());
}

}  // namespace
