#include "engine/content/ContentLocation.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/core/World.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

namespace {

// Gives every plain value field of a component its own value, unlike any default: the n-th
// field visited (each visit counts one) gets values made from n. References, lists and events are left as they are,
// and only counted.
class DistinctValues final : public Engine::FieldVisitor {
public:
    // Every field visited, of any kind.
    int Fields() const { return next; }

    void Field(const char*, bool& value) override { value = !value, ++next; }
    void Field(const char*, int& value) override { value = 1000 + Next(); }
    void Field(const char*, float& value) override { value = 0.25f + static_cast<float>(Next()); }
    void Field(const char*, std::string& value) override { value = "text " + std::to_string(Next()); }
    void Field(const char*, Engine::Vector2& value) override {
        const float n = Base();
        value = {n, n + 1};
    }
    void Field(const char*, Engine::Vector3& value) override {
        const float n = Base();
        value = {n, n + 1, n + 2};
    }
    void Field(const char*, Engine::Vector4& value) override {
        const float n = Base();
        value = {n, n + 1, n + 2, n + 3};
    }
    void Field(const char*, Engine::Quaternion& value) override { value = Engine::Quaternion::Euler(Base(), 10, 20); }
    void Field(const char*, Engine::Color& value) override { value = {0.5f, 0.25f, Base() / 1000, 1}; }
    void Field(const char*, Engine::Color32& value) override {
        value = {static_cast<std::uint8_t>(Next() % 256), 1, 2, 3};
    }
    void Field(const char*, Engine::Bounds& value) override { value = Engine::Bounds({Base(), 0, 0}, {1, 2, 3}); }
    void Field(const char*, Engine::Rect& value) override { value = {Base(), 0, 4, 5}; }
    void EnumField(const char*, int& value, std::initializer_list<Engine::EnumEntry> names) override {
        // The next named value after the current one.
        ++next;
        for (auto entry = names.begin(); entry != names.end(); ++entry)
            if (entry->Value == value) {
                value = (entry + 1 != names.end() ? entry + 1 : names.begin())->Value;
                return;
            }
    }
    void LayerMaskField(const char*, std::int32_t& mask) override { mask = 1 << (Next() % 8); }
    void LayerField(const char*, int& layer) override { layer = Next() % 8; }
    void Reference(const char*, Engine::ReferenceSlot&) override { ++next; }
    void List(const char*, Engine::ListAccess&) override { ++next; }
    void Record(const char*, Engine::RecordAccess&) override { ++next; }
    void Bindable(const char*, Engine::BindableEventBase&) override { ++next; }

private:
    int Next() { return ++next; }
    float Base() { return static_cast<float>(Next()); }
    int next = 0;
};

struct ComponentCase {
    const char* Type;
    Engine::Component& (*Add)(Engine::SceneObject& object);
};

void PrintTo(const ComponentCase& component, std::ostream* out) { *out << component.Type; }

template <class T>
Engine::Component& Add(Engine::SceneObject& object) {
    return *object.AddComponent<T>();
}

class GameplayFieldRoundTrip : public ::testing::TestWithParam<ComponentCase> {
protected:
    // On an inactive object, so that nothing wakes: only the fields are looked at.
    Engine::Component& Fresh(const char* name) {
        Engine::Ref<Engine::SceneObject> object = test.World().CreateObject(name);
        object->SetActive(false);
        return GetParam().Add(*object);
    }
    std::string Written(Engine::Component& component) {
        return Engine::JsonFieldWriter::Write(component, test.World().Project());
    }

    Testing::TestWorld test;
};

// The text a component is written to reads back into every field it came from: each field has
// a key of its own (none lost under another's name), and no field is written under one name and
// read under another, or written and not read.
TEST_P(GameplayFieldRoundTrip, EveryValueFieldReadsBackFromItsWrittenText) {
    Engine::Component& source = Fresh("Source");
    const std::string defaults = Written(source);
    DistinctValues distinct;
    source.Reflect(distinct);
    ASSERT_GT(distinct.Fields(), 0);
    const std::string text = Written(source);
    ASSERT_NE(text, defaults);
    EXPECT_EQ(nlohmann::json::parse(text).size(), static_cast<std::size_t>(distinct.Fields())) << text;

    Engine::Component& copy = Fresh("Copy");
    Engine::JsonFieldReader::Read(copy, text, Engine::ContentLocation::InFile("written"), test.World().Project());
    EXPECT_EQ(Written(copy), text);
}

INSTANTIATE_TEST_SUITE_P(Components, GameplayFieldRoundTrip,
                         ::testing::Values(ComponentCase{"ArrowBehaviour", &Add<ArrowBehaviour>},
                                           ComponentCase{"TargetButtonBehaviour", &Add<TargetButtonBehaviour>},
                                           ComponentCase{"EnemyBehaviour", &Add<EnemyBehaviour>},
                                           ComponentCase{"PlayerBehaviour", &Add<PlayerBehaviour>}),
                         [](const auto& info) { return std::string(info.param.Type); });

}  // namespace
