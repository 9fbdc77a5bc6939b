/*
 * Keeps a physics backend in step with the colliders, rigid bodies and ropes of one world. What
 * the backend simulates is mirrored by entries, whose index is the backend's key, so contacts and
 * ray hits lead back to colliders. Component changes rebuild the entries of the whole object. A
 * fixed step pushes placements, syncs ropes, simulates, writes dynamic bodies back to their
 * transforms and compares the touching pairs with those of the step before to call the enter, stay
 * and exit hooks. Hooks may change colliders while they run, so several lists are built to be
 * re-entered or put work off.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/InstanceTest.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/ShapeChecks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

constexpr std::size_t PARTS_PER_ENTRY = 4;

// A body without solid colliders still moves and carries its triggers, but touches nothing.
constexpr float PLACEHOLDER_RADIUS = 0.01f;

// Whether the object's scale, not the collider's own size, has shrunk it to a speck.
bool IsScaledAway(const Collider& collider, const Vector3& scale) {
    PhysicsShape scaled;
    PhysicsShape unscaled;
    const char* problem = "";
    // A collider that is unusable or a speck even at scale 1 does not count as scaled away, so
    // Rebuild goes on to ask for its shape and can log the reason.
    const bool unscaledUsable = collider.Shape(Vector3(1, 1, 1), unscaled, problem) && !ShapeChecks::IsSpeck(unscaled);
    if (!unscaledUsable) return false;
    return !collider.Shape(scale, scaled, problem) || ShapeChecks::IsSpeck(scaled);
}

// How far shapes built at `built` must be scaled, per axis, to stand at `now`: any positive
// factors for boxes, one and the same on every axis for rounded shapes, else none.
std::optional<Vector3> ScaleFactor(const Vector3& built, const Vector3& now, bool onlyBoxes) {
    constexpr float TOLERANCE = 1e-4f;
    // No factor leads back from a scale of zero, so such shapes have to be built anew.
    if (built.x == 0 || built.y == 0 || built.z == 0) return std::nullopt;
    const Vector3 factor(now.x / built.x, now.y / built.y, now.z / built.z);
    // The negated test also turns down NaN. A sign change, such as 1 to -1, gives a negative
    // factor and ends here too, while -1 to -2 gives 2 and passes.
    for (const float axis : {factor.x, factor.y, factor.z})
        if (!(axis > 0) || !std::isfinite(axis)) return std::nullopt;
    if (onlyBoxes) return factor;
    // Rounded shapes need one factor. The tolerance is relative: at a factor of 2 the other axes
    // may differ by 0.0002. Going from (1, 1, 1) to (2, 1, 1) therefore works for boxes and not
    // for a sphere.
    for (const float axis : {factor.y, factor.z})
        if (!(std::abs(axis - factor.x) <= TOLERANCE * factor.x)) return std::nullopt;
    return Vector3(factor.x, factor.x, factor.x);
}

}  // namespace

// One object in the backend: a body with its solid colliders, a lone static solid or a lone
// trigger. A removed entry stays in the list as a free slot, so the indices of the others, which
// the backend holds as keys, do not shift.
struct PhysicsSystem::Entry {
    bool used = false;
    IPhysicsBackend::Handle handle = 0;
    PhysicsMotion motion = PhysicsMotion::Static;
    Transform* transform = nullptr;
    RigidBody* body = nullptr;     // the body this entry simulates, if it is one
    std::vector<Collider*> parts;  // colliders in shape order
    // The transform version the backend last agreed with; while it matches, PushPlacements has no
    // pose to send.
    std::uint64_t version = 0;
    Vector3 scale{1, 1, 1};         // the scale its shapes were built at
    Vector3 appliedScale{1, 1, 1};  // the scale they stand at now, after uniform rescales
    int layer = 0;
    bool reportedBadPlacement = false;
};

// Two touching colliders, ordered by serial, so that a pair compares equal from step to step
// whichever way round the backend reports it.
struct PhysicsSystem::Pair {
    std::uint32_t serialA = 0;  // serialA < serialB
    std::uint32_t serialB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // towards a
    bool trigger = false;
    std::uint32_t contactOrder = 0;  // the backend's order, which breaks ties between contacts of a pair

    // Orders by serial rather than by address, which keeps the order of hooks the same from run to
    // run when colliders attach in the same order.
    bool operator<(const Pair& other) const {
        return serialA != other.serialA ? serialA < other.serialA : serialB < other.serialB;
    }
    bool SameColliders(const Pair& other) const { return serialA == other.serialA && serialB == other.serialB; }
};

// Working storage that Rebuild refills at each call, kept between calls to save allocations.
struct PhysicsSystem::RebuildLists {
    std::vector<Collider*> solids;
    std::vector<Collider*> triggers;
    std::vector<Collider*> one;
    PhysicsObjectDesc desc;
};

PhysicsSystem::PhysicsSystem(World& ownerWorld, std::unique_ptr<IPhysicsBackend> physicsBackend)
    : world(ownerWorld),
      backend(std::move(physicsBackend)),
      gravity(ownerWorld.Project().Gravity),
      rebuildLists(std::make_unique<RebuildLists>()) {
    Manage<Collider>();
    Manage<RigidBody>();
    Manage<Rope>();
    this->backend->SetGravity(gravity);
}

// Defined here because the types nested in this class are complete from this point on, as the
// destruction of the members that hold them requires.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Install(World& world, std::unique_ptr<IPhysicsBackend> backend) {
    if (world.GetSystem<PhysicsSystem>()) throw std::logic_error("This world already has a physics system");
    auto system = std::make_unique<PhysicsSystem>(world, std::move(backend));
    // The reference is taken before ownership moves to the world; the object itself stays at its
    // address.
    PhysicsSystem& installed = *system;
    world.AddSystem(std::move(system));
    return installed;
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* system = world.GetSystem<PhysicsSystem>()) return *system;
    throw std::logic_error("This world has no physics system; install one with PhysicsSystem::Install");
}

// Goes through SetGravity, so a project gravity that is not finite is refused and the previous one
// stays in force.
void PhysicsSystem::ProjectChanged(World&) { SetGravity(world.Project().Gravity); }

void PhysicsSystem::SetGravity(const Vector3& value) {
    if (!ShapeChecks::IsFinite(value)) {
        world.Log().Error("Refused a world gravity that is not finite");
        return;
    }
    gravity = value;
    backend->SetGravity(value);
}

bool PhysicsSystem::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, LayerMask mask) {
    if (!ShapeChecks::IsFinite(from) || !ShapeChecks::IsFinite(to)) {
        world.Log().Error("Refused a line cast with an end that is not finite");
        return false;
    }
    // Casts come many to a frame; most see nothing moved since the last one.
    if (world.PlacementChangeCount() != syncedPlacementChanges) PushPlacements();
    // The ignore-raycast layer is taken out of the mask even when the caller asked for it.
    const std::int32_t layers = mask.Value & ~LayerMask::FromLayer(ProjectSettings::IGNORE_RAYCAST_LAYER).Value;
    PhysicsRayHit found;
    if (!backend->Linecast(from, to, layers, found)) return false;
    // A body's placeholder shape has no collider behind it, but its group of 0 is in no mask, so
    // the part found here belongs to a real one.
    const Entry& entry = entries.at(found.Key);
    hit.Hit = entry.parts.at(found.Part);
    hit.Point = found.Point;
    hit.Normal = found.Normal;
    hit.Distance = (to - from).Magnitude() * found.Fraction;
    return true;
}

bool PhysicsSystem::Linecast(const Vector3& from, const Vector3& to, LayerMask mask) {
    RaycastHit ignored;
    return Linecast(from, to, ignored, mask);
}

std::size_t PhysicsSystem::TouchingPairCount() const { return touching.size(); }

// The order matters. Pushing placements may rebuild a rope's weight, so ropes are synced after it
// to pin the new backend body. The change count is noted after the bodies are pulled, so their own
// write-back does not make the next line cast push placements again. Contacts are turned into
// collider pointers before the first hook runs, because a hook can rebuild entries and so change
// what a key stands for.
void PhysicsSystem::FixedStep(World& stepWorld) {
    PushPlacements();
    SyncRopes();
    backend->Step(stepWorld.Time().FixedDeltaTime());
    PullBodies();
    syncedPlacementChanges = world.PlacementChangeCount();
    GatherPairs();
    DispatchChanges();
}

void PhysicsSystem::OnComponentAttached(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        collider->system = this;
        // Given once on attaching and kept while the collider is switched off and on, so its place
        // in the hook order does not change.
        collider->serial = nextSerial++;
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        body->system = this;
    } else if (auto* rope = dynamic_cast<Rope*>(&component)) {
        rope->system = this;
        ropes.push_back(rope);
    }
}

void PhysicsSystem::OnComponentLive(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        collider->live = true;
        // A collider that goes live disabled gets its entry later, through ColliderSwitched.
        if (collider->enabled) Rebuild(collider->GetSceneObject());
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        body->live = true;
        // Solids that had static entries of their own are gathered into the body's single entry.
        Rebuild(body->GetSceneObject());
    } else if (auto* rope = dynamic_cast<Rope*>(&component)) {
        // Nothing is built yet; SyncRopes makes the rope at a later step, once its weight is
        // simulated.
        rope->live = true;
    }
}

void PhysicsSystem::OnComponentNotLive(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        // Asked before live is cleared, because TakesPart reads that flag.
        const bool tookPart = TakesPart(*collider);
        collider->live = false;
        if (tookPart) {
            // The exits are told while the collider can still be handed to the hooks.
            LeaveAll(*collider);
            Rebuild(collider->GetSceneObject());
        }
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        if (body->entry != RigidBody::NO_ENTRY) body->velocity = BodyVelocity(*body);
        body->live = false;
        Rebuild(body->GetSceneObject());
    } else if (auto* rope = dynamic_cast<Rope*>(&component)) {
        rope->live = false;
        DropRope(*rope);
    }
}

void PhysicsSystem::OnComponentFreeing(Component& component) {
    // Not-live always comes first for anything that was in the simulation; this only forgets.
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        collider->system = nullptr;
        // DispatchChanges goes through this list after its hooks, so a freed collider must not
        // stay in it.
        std::erase(leaving, collider);
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        body->system = nullptr;
    } else if (auto* rope = dynamic_cast<Rope*>(&component)) {
        DropRope(*rope);
        rope->system = nullptr;
        std::erase(ropes, rope);
    }
}

void PhysicsSystem::ColliderSwitched(Collider& collider) {
    if (!collider.live) return;
    if (!collider.enabled) {
        // While hooks are being told, the exits wait in leaving, since LeaveAll would take pairs
        // out of the list DispatchChanges is walking. The rebuild below is not put off: the pairs
        // hold colliders, not entry indices.
        if (telling) {
            leaving.push_back(&collider);
        } else {
            LeaveAll(collider);
        }
    }
    Rebuild(collider.GetSceneObject());
}

// Needs no exits: the pairs stay in touching, so a collider that still touches after the rebuild
// gets a stay rather than an exit and a new enter. One that takes no part is skipped, as its next
// rebuild reads the current fields.
void PhysicsSystem::ShapeChanged(Collider& collider) {
    if (TakesPart(collider)) Rebuild(collider.GetSceneObject());
}

void PhysicsSystem::BodyChanged(RigidBody& body) {
    if (!body.live) return;
    // Read first, because Rebuild removes the entry the velocity comes from and starts the new
    // backend body with the value in this field.
    if (body.entry != RigidBody::NO_ENTRY) body.velocity = BodyVelocity(body);
    Rebuild(body.GetSceneObject());
}

// While a body is simulated the backend holds its true velocity and the field may be out of date;
// without an entry the field is all there is.
Vector3 PhysicsSystem::BodyVelocity(const RigidBody& body) const {
    if (body.entry == RigidBody::NO_ENTRY) return body.velocity;
    return backend->GetVelocity(entries[body.entry].handle);
}

void PhysicsSystem::SetBodyVelocity(RigidBody& body, const Vector3& velocity) {
    if (body.entry != RigidBody::NO_ENTRY) backend->SetVelocity(entries[body.entry].handle, velocity);
}

// The rope stays in the simulation and hangs from its anchor with a free end. pinnedBody is
// already null when the weight's entry was removed, and then there is nothing left to unpin.
void PhysicsSystem::RopeCut(Rope& rope) {
    if (rope.handle != Rope::NO_HANDLE && rope.pinnedBody) backend->UnpinRope(rope.handle);
    rope.pinnedBody = nullptr;
}

// The next SyncRopes builds the rope afresh from its current fields, starting straight again,
// provided it is not cut and its weight is simulated.
void PhysicsSystem::RopeChanged(Rope& rope) { DropRope(rope); }

void PhysicsSystem::RopePoints(const Rope& rope, std::vector<Vector3>& points) const {
    points.clear();
    if (rope.handle != Rope::NO_HANDLE) backend->GetRopePoints(rope.handle, points);
}

// May run twice for one rope, on going not live and on being freed; the cleared handle makes the
// second call do nothing in the backend.
void PhysicsSystem::DropRope(Rope& rope) {
    if (rope.handle != Rope::NO_HANDLE) backend->RemoveRope(rope.handle);
    rope.handle = Rope::NO_HANDLE;
    rope.pinnedBody = nullptr;
}

void PhysicsSystem::SyncRopes() {
    for (Rope* rope : ropes) {
        if (!rope->live) continue;
        const RigidBody* weight = rope->body.TryGet();
        // A rope is built or pinned by the backend handle of its weight, which exists only while
        // the body has an entry.
        const bool weightSimulated = weight && weight->entry != RigidBody::NO_ENTRY;
        const Vector3 anchor = rope->AnchorPosition();
        // The rope keeps its last good anchor meanwhile. The flag limits the error to one per bad
        // spell, as a finite anchor resets it.
        if (!ShapeChecks::IsFinite(anchor)) {
            if (!rope->reportedBadAnchor)
                world.Log().Error("Ignored the anchor of " + rope->Describe() + ": its position is not finite", rope,
                                  rope->Describe());
            rope->reportedBadAnchor = true;
            continue;
        }
        rope->reportedBadAnchor = false;
        if (rope->handle == Rope::NO_HANDLE) {
            if (rope->cut || !weightSimulated) continue;
            PhysicsRopeDesc desc;
            desc.Anchor = anchor;
            desc.Weight = entries[weight->entry].handle;
            // Content fills the fields without the setters' limits.
            desc.Length = std::max(rope->length, Rope::MIN_LENGTH);
            // A segment count of 0 becomes 1, since a chain needs at least one link.
            desc.Segments = std::clamp(rope->segments, 1, Rope::MAX_SEGMENTS);
            desc.SegmentMass = std::max(rope->segmentMass, Rope::MIN_SEGMENT_MASS);
            rope->handle = backend->AddRope(desc);
            rope->pinnedBody = weight;
            rope->builtAnchor = anchor;
            continue;
        }
        // Rebuilding the weight removes its old backend body and clears pinnedBody in RemoveEntry;
        // this pins the rope, still in its current shape, to the new one.
        if (!rope->cut && !rope->pinnedBody && weightSimulated) {
            backend->PinRope(rope->handle, entries[weight->entry].handle);
            rope->pinnedBody = weight;
        }
        if (!(anchor == rope->builtAnchor)) {
            backend->MoveRopeAnchor(rope->handle, anchor);
            rope->builtAnchor = anchor;
        }
    }
}

bool PhysicsSystem::TakesPart(const Collider& collider) const { return collider.live && collider.enabled; }

// Throws away the object's entries and makes them anew from its components. With a live body, the
// solids become one entry that moves as a whole; without one, each solid gets a static entry.
// Triggers get entries of their own in both cases, because the trigger flag applies to a whole
// backend object.
void PhysicsSystem::Rebuild(SceneObject& object) {
    RemoveEntriesOf(object);
    RigidBody* body = nullptr;
    std::vector<Collider*>& solids = rebuildLists->solids;
    std::vector<Collider*>& triggers = rebuildLists->triggers;
    std::vector<Collider*>& one = rebuildLists->one;
    solids.clear();
    triggers.clear();
    for (const auto& component : object.Components()) {
        if (InstanceTest<Collider>::Of(*component)) {
            auto* collider = static_cast<Collider*>(component.get());
            if (TakesPart(*collider)) (collider->isTrigger ? triggers : solids).push_back(collider);
        } else if (InstanceTest<RigidBody>::Of(*component)) {
            auto* candidate = static_cast<RigidBody*>(component.get());
            // The first live body among the components counts; further ones get no entry.
            if (candidate->live && !body) body = candidate;
        }
    }
    Transform& transform = object.GetTransform();
    const Vector3 scale = transform.LossyScale();
    const int layer = object.Layer();
    PhysicsObjectDesc base;
    base.Position = transform.Position();
    base.Rotation = transform.Rotation();
    base.Group = LayerMask::FromLayer(layer).Value;
    base.Mask = world.Project().CollisionMask(layer);
    // The old entries are already gone here, so the object stays out of the simulation until
    // something rebuilds it again.
    if (!ShapeChecks::IsFinite(base.Position) || !ShapeChecks::IsFinite(base.Rotation)) {
        world.Log().Error("Left " + object.Path() + " out of the physics: its placement is not finite", &object,
                          object.Path());
        return;
    }

    // Shapes a collider cannot give are reported and left out; those scaled away are left out quietly.
    auto shapesOf = [&](std::vector<Collider*>& colliders, std::vector<PhysicsShape>& shapes) {
        // A shape is added exactly when its collider is kept, so both lists stay in the same
        // order. If B of A, B, C is left out, the colliders and the shapes are both A, C, and part
        // 1 in a contact means C.
        std::erase_if(colliders, [&](Collider* collider) {
            if (IsScaledAway(*collider, scale)) return true;
            PhysicsShape shape;
            const char* problem = "";
            if (collider->Shape(scale, shape, problem)) {
                shapes.push_back(shape);
                return false;
            }
            world.Log().Error("Left " + collider->Describe() + " out of the physics: " + problem, collider,
                              collider->Describe());
            return true;
        });
    };

    // The base has no shapes, so a copy of it keeps the room of the reused list.
    const auto freshDesc = [&]() -> PhysicsObjectDesc& { return rebuildLists->desc = base; };
    if (body) {
        PhysicsObjectDesc& desc = freshDesc();
        desc.Motion = body->isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic;
        desc.Mass = body->mass;
        desc.UseGravity = body->useGravity;
        desc.FreezeRotation = body->freezeRotation;
        desc.Velocity = body->velocity;
        shapesOf(solids, desc.Shapes);
        if (desc.Shapes.empty()) {
            PhysicsShape placeholder;
            placeholder.Type = PhysicsShape::Kind::Sphere;
            placeholder.Radius = PLACEHOLDER_RADIUS;
            desc.Shapes.push_back(placeholder);
            desc.Group = 0;
            desc.Mask = 0;
        }
        AddEntry(desc, transform, body, solids);
    } else {
        for (Collider* solid : solids) {
            PhysicsObjectDesc& desc = freshDesc();
            one.assign(1, solid);
            shapesOf(one, desc.Shapes);
            if (!one.empty()) AddEntry(desc, transform, nullptr, one);
        }
    }
    for (Collider* trigger : triggers) {
        PhysicsObjectDesc& desc = freshDesc();
        // Static objects do not pair with each other, so a trigger carried by a body has to count
        // as moved to notice static colliders.
        desc.Motion = body ? PhysicsMotion::Moved : PhysicsMotion::Static;
        desc.Trigger = true;
        one.assign(1, trigger);
        shapesOf(one, desc.Shapes);
        if (!one.empty()) AddEntry(desc, transform, nullptr, one);
    }
}

void PhysicsSystem::RemoveEntriesOf(SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            // Removing a body's entry clears the index in its other parts as well, so they are
            // passed over when the loop reaches them.
            if (collider->entry != Collider::NO_ENTRY) RemoveEntry(collider->entry);
        } else if (auto* body = dynamic_cast<RigidBody*>(component.get())) {
            if (body->entry != RigidBody::NO_ENTRY) {
                body->velocity = BodyVelocity(*body);
                RemoveEntry(body->entry);
            }
        }
    }
}

void PhysicsSystem::AddEntry(PhysicsObjectDesc& desc, Transform& transform, RigidBody* body,
                             const std::vector<Collider*>& parts) {
    std::uint32_t index;
    if (freeEntries.empty()) {
        index = static_cast<std::uint32_t>(entries.size());
        // Entries go from one object to the next: room for a few parts serves most of them.
        entries.emplace_back().parts.reserve(PARTS_PER_ENTRY);
    } else {
        index = freeEntries.back();
        freeEntries.pop_back();
    }
    desc.Key = index;
    // Taken after the list may have grown, which can move the entries in memory.
    Entry& entry = entries[index];
    entry.used = true;
    entry.handle = backend->Add(desc);
    entry.motion = desc.Motion;
    entry.transform = &transform;
    entry.body = body;
    entry.parts.assign(parts.begin(), parts.end());
    entry.version = transform.Version();
    entry.scale = transform.LossyScale();
    // Both scales start equal; appliedScale then follows rescales in place while scale stays at
    // what the shapes were built with.
    entry.appliedScale = entry.scale;
    entry.layer = transform.GetSceneObject().Layer();
    entry.reportedBadPlacement = false;
    if (body) body->entry = index;
    for (std::size_t i = 0; i < entry.parts.size(); ++i) entry.parts[i]->entry = index;
}

void PhysicsSystem::RemoveEntry(std::uint32_t index) {
    Entry& entry = entries[index];
    backend->Remove(entry.handle);  // unpins the ropes holding it
    if (entry.body) {
        entry.body->entry = RigidBody::NO_ENTRY;
        // The backend has just unpinned these ropes; forgetting the body here is what lets
        // SyncRopes pin them again.
        for (Rope* rope : ropes)
            if (rope->pinnedBody == entry.body) rope->pinnedBody = nullptr;
    }
    for (Collider* part : entry.parts) part->entry = Collider::NO_ENTRY;
    // Resetting the entry would free the vector's storage, so it is carried around the reset.
    std::vector<Collider*> parts = std::move(entry.parts);  // its room serves the next entry here
    parts.clear();
    entry = Entry{};
    entry.parts = std::move(parts);
    freeEntries.push_back(index);
}

// Brings the backend up to the transforms, skipping entries whose version and layer are unchanged.
// It runs at the start of a fixed step and before a line cast if placements changed since the last
// sync.
void PhysicsSystem::PushPlacements() {
    const float step = world.Time().FixedDeltaTime();
    for (Entry& entry : entries) {
        if (!entry.used) continue;
        Transform& transform = *entry.transform;
        if (entry.body && entry.body->hasMoveTarget) {
            // A target is used once. Recording the new version below makes the entry count as up
            // to date, so no SetPose follows to place the body outright after MoveKinematic gave
            // it a velocity.
            entry.body->hasMoveTarget = false;
            transform.SetPosition(entry.body->moveTarget);
            backend->MoveKinematic(entry.handle, entry.body->moveTarget, transform.Rotation(), step);
            entry.version = transform.Version();
        }
        const int layer = transform.GetSceneObject().Layer();
        const std::uint64_t version = transform.Version();
        if (version == entry.version && layer == entry.layer) continue;
        // Group and mask are fixed when an object is added, so a new layer takes a rebuild.
        if (layer != entry.layer) {
            rebuilds.push_back(&transform.GetSceneObject());
            continue;
        }
        if (const Vector3 scale = transform.LossyScale(); !(scale == entry.appliedScale)) {
            // A rescale the shapes can take in place (a shrinking shard) keeps them; others rebuild.
            const bool onlyBoxes =
                !entry.parts.empty() && std::all_of(entry.parts.begin(), entry.parts.end(), [](const Collider* part) {
                    return InstanceTest<BoxCollider>::Of(*part);
                });
            // The factor is taken from the scale the shapes were built at, because SetScale counts
            // from the size they were added with. Built at 2, now shown at 1 and going to 0.5,
            // they need 0.25, not 0.5.
            const std::optional<Vector3> factor = ScaleFactor(entry.scale, scale, onlyBoxes);
            const bool partLeaves = std::any_of(entry.parts.begin(), entry.parts.end(),
                                                [&](const Collider* part) { return IsScaledAway(*part, scale); });
            // An entry without parts is a body on its placeholder; its colliders may have been
            // scaled away and be large enough again at the new scale, which a rebuild finds out.
            if (!factor || partLeaves || entry.parts.empty()) {
                rebuilds.push_back(&transform.GetSceneObject());
                continue;
            }
            backend->SetScale(entry.handle, *factor);
            entry.appliedScale = scale;
        }
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        if (!ShapeChecks::IsFinite(position) || !ShapeChecks::IsFinite(rotation)) {
            if (!entry.reportedBadPlacement)
                world.Log().Error("Kept " + transform.GetSceneObject().Path() +
                                      " where it was in the physics: its placement is not finite",
                                  &transform, transform.GetSceneObject().Path());
            entry.reportedBadPlacement = true;
            // Noting the version passes over the object until its transform changes again. The
            // error is logged once in the life of the entry.
            entry.version = version;
            continue;
        }
        backend->SetPose(entry.handle, position, rotation);
        entry.version = version;
    }
    // Put off until the walk is over, because Rebuild frees entries and may grow the list being
    // walked.
    for (SceneObject* object : rebuilds) Rebuild(*object);
    rebuilds.clear();
    syncedPlacementChanges = world.PlacementChangeCount();
}

void PhysicsSystem::PullBodies() {
    for (Entry& entry : entries) {
        // Static, moved and kinematic objects take their pose from the transform, so only dynamic
        // ones are read back.
        if (!entry.used || entry.motion != PhysicsMotion::Dynamic) continue;
        Vector3 position;
        Quaternion rotation;
        backend->GetPose(entry.handle, position, rotation);
        entry.transform->SetPositionAndRotation(position, rotation);
        // Keeps the next push from sending the body its own pose. Triggers on the same object have
        // entries with the older version, so that push moves them along.
        entry.version = entry.transform->Version();
    }
}

void PhysicsSystem::GatherPairs() {
    backend->CollectContacts(contacts);
    gathered.clear();
    for (const PhysicsContact& contact : contacts) {
        Pair pair;
        pair.a = entries[contact.KeyA].parts.at(contact.PartA);
        pair.b = entries[contact.KeyB].parts.at(contact.PartB);
        pair.point = contact.Point;
        pair.normal = contact.Normal;
        // Swapping the colliders must also flip the normal, which points towards a. Serials 7 and
        // 3 become a = 3 and b = 7, with the normal reversed.
        if (pair.b->serial < pair.a->serial) {
            std::swap(pair.a, pair.b);
            pair.normal = -pair.normal;
        }
        pair.serialA = pair.a->serial;
        pair.serialB = pair.b->serial;
        // One trigger is enough to make the whole pair a trigger pair.
        pair.trigger = pair.a->isTrigger || pair.b->isTrigger;
        pair.contactOrder = static_cast<std::uint32_t>(gathered.size());
        gathered.push_back(pair);
    }
    // The first contact point of a pair speaks for it. A stable sort would do, but it takes a
    // temporary buffer from the heap at every step.
    std::sort(gathered.begin(), gathered.end(), [](const Pair& x, const Pair& y) {
        return x < y || (x.SameColliders(y) && x.contactOrder < y.contactOrder);
    });
    // Equal pairs are neighbours after the sort, and unique keeps the first of each run, the one
    // the backend reported earliest.
    gathered.erase(
        std::unique(gathered.begin(), gathered.end(), [](const Pair& x, const Pair& y) { return x.SameColliders(y); }),
        gathered.end());
}

// Walks the pairs of this step and the last side by side, which works because both lists are
// sorted by serials. With (1,2), (1,4) before and (1,2), (2,3) now, it tells a stay for (1,2), an
// exit for (1,4) and an enter for (2,3).
void PhysicsSystem::DispatchChanges() {
    std::vector<Pair> previous = std::move(touching);
    touching = std::move(gathered);
    gathered = std::move(previous);  // reused as the list of last step's pairs
    telling = true;
    std::size_t before = 0;
    for (std::size_t now = 0; now < touching.size() || before < gathered.size();) {
        if (now < touching.size() && (before == gathered.size() || touching[now] < gathered[before])) {
            Tell(touching[now++], Phase::Enter);
        } else if (now == touching.size() || gathered[before] < touching[now]) {
            Tell(gathered[before++], Phase::Exit);
        } else {
            Tell(touching[now++], Phase::Stay);
            ++before;
        }
    }
    telling = false;
    gathered.clear();
    // Goes by index and reads the size each round, since the exit hooks can switch off further
    // colliders, which are added to this list.
    for (std::size_t i = 0; i < leaving.size(); ++i) LeaveAll(*leaving[i]);
    leaving.clear();
}

void PhysicsSystem::LeaveAll(Collider& collider) {
    // The exits' hooks may switch off more colliders, which add their pairs after these.
    const std::size_t first = ended.size();
    // The pairs leave touching before a hook runs, so a nested call for the other collider does
    // not find them and tell their exit twice. Removal keeps the rest in sorted order for the next
    // comparison.
    std::erase_if(touching, [&](const Pair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        ended.push_back(pair);
        return true;
    });
    const std::size_t last = ended.size();
    const bool wasTelling = telling;
    telling = true;
    for (std::size_t i = first; i < last; ++i) {
        // A copy, because a nested call can append to ended and move its storage.
        const Pair pair = ended[i];
        Tell(pair, Phase::Exit);
    }
    // Restored rather than cleared, as this call may itself come from a hook during a dispatch.
    telling = wasTelling;
    ended.resize(first);
}

void PhysicsSystem::Tell(const Pair& pair, Phase phase) {
    // One switched off by an earlier hook of this step has already left, or will.
    if (phase != Phase::Exit && (!TakesPart(*pair.a) || !TakesPart(*pair.b))) return;
    // Both objects hear of the pair, the one with the earlier attached collider first.
    TellObject(pair.a->GetSceneObject(), *pair.a, *pair.b, pair, phase, true);
    TellObject(pair.b->GetSceneObject(), *pair.b, *pair.a, pair, phase, false);
}

void PhysicsSystem::TellObject(SceneObject& receiver, Collider&, Collider& other, const Pair& pair, Phase phase,
                               bool towardsA) {
    // Hooks may add components; walk a copy of the object's behaviours.
    const std::size_t first = receivers.size();
    for (const auto& component : receiver.Components())
        if (InstanceTest<Behaviour>::Of(*component)) receivers.push_back(static_cast<Behaviour*>(component.get()));
    Collision collision;
    collision.Other = &other;
    collision.OtherBody = other.AttachedRigidbody().TryGet();
    collision.Point = pair.point;
    // The pair's normal points towards a, so it is turned round when b's object is the receiver.
    collision.Normal = towardsA ? pair.normal : -pair.normal;
    // Nested calls put their behaviours behind these and cut the list back to where they began, so
    // the size is right again when a hook returns. The pointer is read by index because the
    // storage may have moved.
    for (std::size_t i = first; i < receivers.size(); ++i) {
        Behaviour* behaviour = receivers[i];
        // Checked just before the call, as an earlier hook may have switched this behaviour off.
        if (!behaviour->IsActiveAndEnabled()) continue;
        // An exception is caught per behaviour, so one that fails does not keep the others from
        // hearing of the contact.
        try {
            if (pair.trigger) {
                if (phase == Phase::Enter)
                    behaviour->OnTriggerEnter(other);
                else if (phase == Phase::Stay)
                    behaviour->OnTriggerStay(other);
                else
                    behaviour->OnTriggerExit(other);
            } else {
                if (phase == Phase::Enter)
                    behaviour->OnCollisionEnter(collision);
                else if (phase == Phase::Stay)
                    behaviour->OnCollisionStay(collision);
                else
                    behaviour->OnCollisionExit(collision);
            }
        } catch (const std::exception& error) {
            world.Log().Error(behaviour->Describe() + " failed in a contact hook: " + error.what(), behaviour,
                              behaviour->Describe());
        }
    }
    receivers.resize(first);
}

}  // namespace Engine
