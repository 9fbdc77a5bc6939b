#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class Collider;
class RigidBody;
class Rope;
class SceneObject;
class Transform;
class World;

// The physics of one world. It mirrors live colliders and rigid bodies in the simulation as
// they go live and stop (never walking the scene), pushes placements that code or tweens
// changed before each fixed step, steps once per fixed step after the behaviours' physics-step
// hooks, writes dynamic bodies back, and then tells the behaviours on both objects of every
// pair that started, kept or stopped touching, in the order the colliders were attached.
//
// A pair where either collider is a trigger is a trigger pair. Pairs need the project's layer
// matrix to let the layers collide, never form between static colliders, and solid pairs need a
// dynamic body on one side. A collider disabled, deactivated or destroyed while touching sends
// its exits at once to the behaviours still live, before anything is freed.
//
// Ropes are laid lazily before a step, once their weight is in the simulation; a weight rebuilt
// (say, switched to kinematic) is pinned again at the same point.
class PhysicsSystem final : public WorldSystem {
public:
    static constexpr std::int32_t ALL_LAYERS = -1;

    PhysicsSystem(World& world, std::unique_ptr<IPhysicsBackend> backend);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Adds the service on the backend to the world; a world that has one already refuses a
    // second (std::logic_error), since its bodies live in the first one's simulation.
    static PhysicsSystem& Install(World& world, std::unique_ptr<IPhysicsBackend> backend);
    // The world's service; throws std::logic_error when none is installed.
    static PhysicsSystem& Of(World& world);

    // Starts as the project's gravity, and is the new project's once one is set; a value that is
    // not finite is refused with a logged error.
    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& value);

    // The first collider on a layer of the mask between the two points. The "Ignore Raycast"
    // layer is never hit.
    bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, LayerMask mask = ALL_LAYERS);
    bool Linecast(const Vector3& from, const Vector3& to, LayerMask mask = ALL_LAYERS);

    // Pairs touching after the last step.
    std::size_t TouchingPairCount() const;

    void FixedStep(World& world) override;
    void ProjectChanged(World& world) override;
    void OnComponentAttached(Component& component) override;
    void OnComponentLive(Component& component) override;
    void OnComponentNotLive(Component& component) override;
    void OnComponentFreeing(Component& component) override;

    // Called by the components.
    void ColliderSwitched(Collider& collider);
    void ShapeChanged(Collider& collider);
    void BodyChanged(RigidBody& body);
    Vector3 BodyVelocity(const RigidBody& body) const;
    void SetBodyVelocity(RigidBody& body, const Vector3& velocity);
    void RopeCut(Rope& rope);
    void RopeChanged(Rope& rope);
    void RopePoints(const Rope& rope, std::vector<Vector3>& points) const;

private:
    struct Entry;
    struct Pair;
    struct RebuildLists;
    enum class Phase : unsigned char { Enter, Stay, Exit };

    void Rebuild(SceneObject& object);
    void RemoveEntriesOf(SceneObject& object);
    void AddEntry(PhysicsObjectDesc& desc, Transform& transform, RigidBody* body, const std::vector<Collider*>& parts);
    void RemoveEntry(std::uint32_t index);
    void PushPlacements();
    void PullBodies();
    // Lays chains whose weight is in the simulation, pins weights rebuilt since, follows anchors.
    void SyncRopes();
    void DropRope(Rope& rope);
    void GatherPairs();
    void DispatchChanges();
    void LeaveAll(Collider& collider);
    void Tell(const Pair& pair, Phase phase);
    void TellObject(SceneObject& receiver, Collider& own, Collider& other, const Pair& pair, Phase phase,
                    bool towardsA);
    bool TakesPart(const Collider& collider) const;

    World& world;
    std::unique_ptr<IPhysicsBackend> backend;
    Vector3 gravity;
    std::vector<Entry> entries;
    // The world's placement change count when Bullet last matched every transform and layer.
    std::uint64_t syncedPlacementChanges = 0;
    std::vector<std::uint32_t> freeEntries;
    std::vector<Pair> touching;  // sorted by the colliders' serials
    std::vector<Pair> gathered;
    std::vector<PhysicsContact> contacts;
    std::vector<Collider*> leaving;  // disabled while contacts were being told
    std::vector<Pair> ended;         // pairs a switched-off collider leaves, while they are told
    std::vector<Behaviour*> receivers;
    std::vector<SceneObject*> rebuilds;
    // Reused by every rebuild, so an object rebuilt again (an arrow that sticks) allocates nothing.
    std::unique_ptr<RebuildLists> rebuildLists;
    std::vector<Rope*> ropes;
    std::uint32_t nextSerial = 1;
    bool telling = false;
};

}  // namespace Engine
