/*
 * Builds a three-level tree under one template root and gives its objects the same set of
 * components. MakeLevelTemplate creates the objects from the root down, and Equip links each one:
 * its mover refers to the parent object, its trigger to the mover beside it. The Reflect methods
 * hand the fields to a visitor by name, covering plain values, a nested list, an enum and
 * references.
 */
#pragma once

// A level-sized template shared by the benchmarks: 300 objects (a root, 13 groups of
// 22 pieces) with three reflected components each, references into the tree among them.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace BenchLevel {

struct Stop {
    Engine::Vector3 Position;
    float Wait = 0;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Wait", Wait);
    }
};

class BenchMover : public Engine::Behaviour {
public:
    float Speed = 4;
    Engine::Vector3 Direction{0, 0, 1};
    // Two default stops, so each mover carries a list of nested reflected values.
    std::vector<Stop> Stops{{}, {}};
    Engine::Ref<Engine::SceneObject> Target;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Speed", Speed);
        v.Field("Direction", Direction);
        v.Field("Stops", Stops);
        v.Field("Target", Target);
    }
};

class BenchTrigger : public Engine::Behaviour {
public:
    bool Once = true;
    std::string Label = "trigger";
    Engine::Ref<BenchMover> Mover;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Once", Once);
        v.Field("Label", Label);
        v.Field("Mover", Mover);
    }
};

enum class ShapeKind { Box, Ball, Ramp };

class BenchShape : public Engine::Component {
public:
    Engine::Vector3 Size{1, 1, 1};
    ShapeKind Kind = ShapeKind::Box;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Size", Size);
        // The numbers repeat the order of ShapeKind, so a reordered or added kind must be changed
        // here too.
        v.Enum("Kind", Kind, {{"Box", 0}, {"Ball", 1}, {"Ramp", 2}});
    }
};

ENGINE_REGISTER_TYPE(BenchMover);
ENGINE_REGISTER_TYPE(BenchTrigger);
ENGINE_REGISTER_TYPE(BenchShape);

constexpr int GROUPS = 13;
constexpr int PIECES_PER_GROUP = 22;
// 1 + 13 + 13 * 22 = 300. The loops in MakeLevelTemplate must create exactly this many, as
// benchmarks check object counts against it.
constexpr int OBJECTS = 1 + GROUPS + GROUPS * PIECES_PER_GROUP;  // 300

// The mover is added first because the trigger stores a reference to it.
inline void Equip(Engine::SceneObject& object, Engine::SceneObject& target) {
    auto mover = object.AddComponent<BenchMover>();
    mover->Target = Engine::Ref<Engine::SceneObject>(&target);
    object.AddComponent<BenchTrigger>()->Mover = mover;
    object.AddComponent<BenchShape>();
}

inline Engine::Ref<Engine::SceneObject> MakeLevelTemplate(Engine::World& world, const std::string& name = "Level") {
    Engine::Ref<Engine::SceneObject> root = world.CreateTemplate(name);
    // The root has no parent here, so it is its own target.
    Equip(*root.Get(), *root.Get());
    for (int g = 0; g < GROUPS; ++g) {
        auto group = world.CreateObject("Group" + std::to_string(g), &root->GetTransform());
        Equip(*group.Get(), *root.Get());
        for (int p = 0; p < PIECES_PER_GROUP; ++p) {
            auto piece = world.CreateObject("Piece" + std::to_string(p), &group->GetTransform());
            // Pieces line up along X and shift along Z by group: piece 3 of group 2 gets the local
            // position (3, 0, 2).
            piece->GetTransform().SetLocalPosition({static_cast<float>(p), 0, static_cast<float>(g)});
            Equip(*piece.Get(), *group.Get());
        }
    }
    return root;
}

}  // namespace BenchLevel
