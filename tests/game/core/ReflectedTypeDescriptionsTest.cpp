/*
 * Checks that type descriptions can be built from the fields a registered component reflects, and
 * that field paths can be followed through them. A small component with a number, a nested struct,
 * a list and an object reference serves as the example for both tests.
 */
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "game/core/FieldDescription.h"
#include "game/core/ReflectedTypeDescriptions.h"
#include "game/core/TypeExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Varidezeroz::Assistance::ReflectedTypeDescriptions;
using Varidezeroz::Assistance::TypeExtensions;

// Not registered under a name of its own; it is described because RouteHolder has fields of this
// type. A Reflect method is enough for that, without a base class.
struct Waypoint {
    Engine::Vector3 Position;
    std::vector<int> Marks;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Marks", Marks);
    }
};

class RouteHolder : public Engine::Component {
public:
    int count = 0;
    Waypoint start;
    std::vector<Waypoint> route;
    Engine::Ref<Engine::SceneObject> target;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("start", start);
        v.Field("route", route);
        v.Field("target", target);
    }
};
ENGINE_REGISTER_TYPE(RouteHolder);

TEST(ReflectedTypeDescriptionsTest, DescribesRegisteredTypesFromTheirReflectedFields) {
    ReflectedTypeDescriptions types;
    const auto* holder = types.Describe("RouteHolder");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Fields.size(), 4u);
    EXPECT_EQ(holder->FindField("count")->Type->Name, "int");
    EXPECT_EQ(holder->FindField("start")->Type->Name, "Waypoint");
    // A reference field is described by the type it points to, not by the wrapper around it.
    EXPECT_EQ(holder->FindField("target")->Type->Name, "SceneObject");
    const auto* route = holder->FindField("route")->Type;
    ASSERT_TRUE(route->IsArray);
    EXPECT_EQ(route->ElementType->Name, "Waypoint");
    EXPECT_EQ(types.Describe("RouteHolder"), holder);  // described once
    EXPECT_EQ(types.Describe("NoSuchType"), nullptr);
}

TEST(ReflectedTypeDescriptionsTest, FieldPathLookupsWorkOnTheSystemsOwnTypes) {
    ReflectedTypeDescriptions types;
    const auto& holder = *types.Describe("RouteHolder");
    struct Case {
        const char* path;
        const char* expected;  // name of the holding field, or null
    };
    // The expected field is the one that holds the last part of the path. "Array.data[n]" steps
    // into a list element and is no field itself, so "route.Array.data[2].Position" is held by
    // route. A name at the top level has no holding field and gives null, as does an unknown one.
    const Case cases[] = {
        {"start.Position", "start"},
        {"route.Array.data[2]", "route"},
        {"route.Array.data[2].Position", "route"},
        {"route.Array.data[0].Marks.Array.data[1]", "Marks"},
        {"count", nullptr},
        {"missing.field", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The lookup receives only the type description, so index 2 works without a list that has
        // three elements.
        const auto* field = TypeExtensions::GetParentObjectFieldInfoViaPath(holder, c.path);
        if (!c.expected) {
            EXPECT_EQ(field, nullptr);
            continue;
        }
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Name, c.expected);
    }
}

}  // namespace
