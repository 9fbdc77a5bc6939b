/*
 * Checks how types get their ids and how component queries find a component by its exact type, a
 * base class or an interface. Registration adds a type to the registry, where it can be found by
 * name, id or C++ type. A type left out still gets an id and is still found by queries, but the
 * registry knows nothing of it. The query tests share one small hierarchy and rely on the order in
 * which its components were added.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

class QueryBase : public Engine::Behaviour {};
class QueryDerived final : public QueryBase {};
class QueryOther : public Engine::Component {};
// Left out of the registrations below, so that it stands for a type the registry does not know.
class QueryUnregistered : public QueryBase {};

// An interface that is not an object itself.
class Pressable {
public:
    virtual ~Pressable() = default;
    virtual void Press() = 0;
};
// Pressable is a second base, so its part of the object usually has another address than the
// component. A query for it has to return the adjusted pointer.
class QueryButton : public Engine::Component, public Pressable {
public:
    void Press() override {}
};

ENGINE_REGISTER_TYPE(QueryBase);
ENGINE_REGISTER_TYPE(QueryDerived);
ENGINE_REGISTER_TYPE(QueryOther);
ENGINE_REGISTER_TYPE(QueryButton);

const Engine::TypeRegistry& Registry() { return Engine::TypeRegistry::Instance(); }

TEST(TypeIdTest, RegisteredTypesHaveDistinctIdsFoundByIdNameAndType) {
    std::set<Engine::TypeId> ids;
    for (const char* name : {"QueryBase", "QueryDerived", "QueryOther", "QueryButton"}) {
        SCOPED_TRACE(name);
        const Engine::TypeInfo* info = Registry().Find(name);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->Id, Engine::NO_TYPE_ID);
        EXPECT_TRUE(ids.insert(info->Id).second) << "ids are distinct";
        // Compares pointers: the lookups by name and by id must lead to the same entry, not to
        // equal copies.
        EXPECT_EQ(Registry().Find(info->Id), info);
    }
    EXPECT_EQ(Registry().Find(typeid(QueryDerived)), Registry().Find("QueryDerived"));
    EXPECT_EQ(Registry().Find(Engine::NO_TYPE_ID), nullptr);
    EXPECT_EQ(Registry().Find("QueryUnregistered"), nullptr);
}

TEST(TypeIdTest, AnUnregisteredComponentTypeHasAnIdButNoRegisteredInfo) {
    const Engine::TypeId id = Engine::TypeIdOf(typeid(QueryUnregistered));
    EXPECT_NE(id, Engine::NO_TYPE_ID);
    EXPECT_EQ(Engine::TypeIdOf(typeid(QueryUnregistered)), id) << "asked again, the same id";
    // The id asked for by template argument and the one asked for by typeid must agree, or a query
    // could miss a component marked by the other way.
    EXPECT_EQ(Engine::StaticTypeId<QueryUnregistered>::Get(), id);
    EXPECT_EQ(Registry().Find(id), nullptr);
    EXPECT_EQ(Registry().Find(typeid(QueryUnregistered)), nullptr);
}

TEST(TypeIdTest, ObjectsKnowTheirExactTypeHoweverTheyWereMade) {
    Testing::TestWorld test;
    Ref<SceneObject> object = test.World().CreateTemplate("Made");
    // The same type is made in three ways: added directly, created by the registry and attached,
    // and copied with its object.
    const Ref<QueryDerived> added = object->AddComponent<QueryDerived>();
    std::unique_ptr<Engine::Object> created = Registry().Find("QueryDerived")->Create();
    // Create returns an owning pointer to the general Object type. Ownership is released and at
    // once taken up by a pointer to Component, which Attach receives; the cast holds because
    // QueryDerived is a component.
    Engine::Component& attached =
        object->Attach(std::unique_ptr<Engine::Component>(static_cast<Engine::Component*>(created.release())));
    const Ref<SceneObject> copy = test.World().Instantiate(*object.Get());

    const Engine::TypeId derived = Registry().Find("QueryDerived")->Id;
    EXPECT_EQ(added->GetTypeId(), derived);
    EXPECT_EQ(attached.GetTypeId(), derived);
    std::vector<Ref<QueryDerived>> copied;
    copy->GetComponents(copied);
    // The copy carries both the added and the attached component.
    ASSERT_EQ(copied.size(), 2u);
    for (const Ref<QueryDerived>& c : copied) EXPECT_EQ(c->GetTypeId(), derived);
    EXPECT_EQ(added->RegisteredType(), Registry().Find("QueryDerived"));
    EXPECT_EQ(object->GetTransform().RegisteredType(), nullptr) << "transforms are not registered";
    EXPECT_EQ(object->GetTransform().GetTypeId(), Engine::StaticTypeId<Engine::Transform>::Get());
}

// One object holding a derived behaviour before its base, another type, a component
// with an interface and an unregistered subclass; a child holding the base only.
class ComponentQueryTest : public ::testing::Test {
protected:
    // The derived component is added before the base one, so a query for the base has to accept a
    // derived type instead of passing on to the exact match. The child holds only a base, for the
    // queries that must fail or climb to the parent.
    ComponentQueryTest() {
        object = test.World().CreateObject("Holder");
        derived = object->AddComponent<QueryDerived>();
        base = object->AddComponent<QueryBase>();
        other = object->AddComponent<QueryOther>();
        button = object->AddComponent<QueryButton>();
        unregistered = object->AddComponent<QueryUnregistered>();
        child = test.World().CreateObject("Child", &object->GetTransform());
        childBase = child->AddComponent<QueryBase>();
    }

    // Declared first, so it is ready when the constructor body creates objects and is destroyed
    // after the references below.
    Testing::TestWorld test;
    Ref<SceneObject> object;
    Ref<QueryDerived> derived;
    Ref<QueryBase> base;
    Ref<QueryOther> other;
    Ref<QueryButton> button;
    Ref<QueryUnregistered> unregistered;
    Ref<SceneObject> child;
    Ref<QueryBase> childBase;
};

TEST_F(ComponentQueryTest, ExactAndBaseQueriesFindTheFirstMatchingComponent) {
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learned
        SCOPED_TRACE(pass);
        EXPECT_TRUE(object->GetComponent<QueryDerived>() == derived);
        EXPECT_TRUE(object->GetComponent<QueryBase>() == derived) << "a derived component is a base";
        EXPECT_TRUE(object->GetComponent<Engine::Behaviour>() == derived);
        EXPECT_TRUE(object->GetComponent<QueryOther>() == other);
        EXPECT_TRUE(object->GetComponent<QueryUnregistered>() == unregistered);
        EXPECT_TRUE(object->GetComponent<Engine::Transform>() == Ref<Engine::Transform>(&object->GetTransform()));
        const Ref<Pressable> pressable = object->GetComponent<Pressable>();
        ASSERT_TRUE(pressable);
        EXPECT_EQ(pressable.Get(), static_cast<Pressable*>(button.Get())) << "the interface part of the button";

        // The misses are asked for in both passes too. What was learned about a type must not turn
        // a miss into a hit, nor carry an answer from the holder over to the child.
        EXPECT_FALSE(child->GetComponent<QueryDerived>()) << "a base is not a derived";
        EXPECT_FALSE(child->GetComponent<QueryUnregistered>());
        EXPECT_FALSE(child->GetComponent<Pressable>());
        EXPECT_TRUE(child->GetComponent<QueryBase>() == childBase);
    }
}

TEST_F(ComponentQueryTest, CollectingAndSearchingTheHierarchyUseTheSameTests) {
    std::vector<Ref<QueryBase>> bases;
    object->GetComponents(bases);
    // The order is that of adding, and the unregistered subclass counts as a base like the
    // registered one.
    EXPECT_EQ(bases, (std::vector<Ref<QueryBase>>{derived, base, unregistered}));
    // The same vector is passed again and its old content is replaced; otherwise the first three
    // would appear twice. The object's own components come before the child's.
    object->GetComponentsInChildren(bases);
    EXPECT_EQ(bases, (std::vector<Ref<QueryBase>>{derived, base, unregistered, childBase}));
    EXPECT_TRUE(child->GetComponentInParent<QueryOther>() == other);
    // The search begins at the child itself, so its own base is found before those of the holder.
    // The line above climbs because the child has no QueryOther.
    EXPECT_TRUE(child->GetComponentInParent<QueryBase>() == childBase);
    // Pressable is not an object, so a reference to it is built from the interface pointer
    // together with the button's Life().
    EXPECT_TRUE(object->GetComponentInChildren<Pressable>() == Ref<Pressable>(button.Get(), button->Life()));
    EXPECT_TRUE(test.World().FindObjectOfType<QueryUnregistered>() == unregistered);
}

}  // namespace
