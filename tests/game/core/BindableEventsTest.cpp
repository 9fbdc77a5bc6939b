/*
 * Checks that an event passes its argument to methods bound by target and name, and to lambdas
 * subscribed in code. The listener component records what it receives, so each Raise can be
 * compared with its lists. Cloning the object afterwards shows whether the clone's event calls the
 * clone or the original.
 */
#include "game/core/BindableEvents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Varidezeroz::Assistance;

class EventListener : public Engine::Behaviour {
public:
    BindableEventString OnName;
    BindableEventVector3 OnPosition;
    std::vector<std::string> names;
    std::vector<Engine::Vector3> positions;

    // Only the events are visited; the recorded lists are left out, and the clone is expected to
    // start without the original's names.
    void Reflect(Engine::FieldVisitor& visitor) override {
        visitor.Field("OnName", OnName);
        visitor.Field("OnPosition", OnPosition);
    }
    void TakeName(const std::string& name) { names.push_back(name); }
    void TakePosition(Engine::Vector3 position) { positions.push_back(position); }
};
// The bindings below give their method as a string, so the type and both methods are registered
// under their names.
ENGINE_REGISTER_TYPE(EventListener);
ENGINE_REGISTER_METHOD(EventListener, TakeName);
ENGINE_REGISTER_METHOD(EventListener, TakePosition);

// Content binds (target, method) pairs; the argument must reach the bound method intact,
// also in a clone, where the binding is remapped to the clone's own component.
TEST(BindableEventsTest, ContentBoundMethodsReceiveTheArgument) {
    Testing::TestWorld test;
    auto object = test.World().CreateObject("Listener");
    auto listener = object->AddComponent<EventListener>();
    listener->OnName.AddPersistentCall(Engine::Ref<Engine::Object>(listener.Get()), "TakeName");
    listener->OnPosition.AddPersistentCall(Engine::Ref<Engine::Object>(listener.Get()), "TakePosition");

    std::string fromCode;
    listener->OnName.SubscribeLambda([&](const std::string& name) { fromCode = name; });
    listener->OnName.Raise("Archer");
    listener->OnPosition.Raise({1, 2, 3});
    EXPECT_EQ(listener->names, std::vector<std::string>{"Archer"});
    EXPECT_EQ(fromCode, "Archer");
    EXPECT_EQ(listener->positions, std::vector<Engine::Vector3>{Engine::Vector3(1, 2, 3)});

    auto copy = Engine::ObjectCloner(test.World()).Clone(*object, nullptr)->GetComponent<EventListener>();
    copy->OnName.Raise("Copy");
    EXPECT_EQ(copy->names, std::vector<std::string>{"Copy"});
    // A binding still aimed at the original would have added "Copy" here.
    EXPECT_EQ(listener->names, std::vector<std::string>{"Archer"});
}

}  // namespace
