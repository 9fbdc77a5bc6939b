#include "engine/physics/backends/BulletPhysicsBackend.h"

#include "engine/physics/backends/BulletBlockRecycler.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// Rope segments are thin boxes along the chain; their thickness only shapes their inertia.
constexpr btScalar ROPE_THICKNESS = 0.05f;
// Chains of light links under a heavy weight need more solver passes than the default to stay taut.
constexpr int ROPE_SOLVER_ITERATIONS = 40;
// How much of a link's stretch is corrected each step (Bullet's default is 0.3, which lets a
// swinging weight stretch its rope visibly).
constexpr btScalar ROPE_STIFFNESS = 0.8f;
// Bullet's damping is the share of speed lost per second: after one second a link keeps 0.95 of
// its linear and 0.7 of its angular speed, before other forces.
constexpr btScalar ROPE_LINEAR_DAMPING = 0.05f;
constexpr btScalar ROPE_ANGULAR_DAMPING = 0.3f;

constexpr std::size_t PARTS_PER_SLOT = 4;

// What an object put aside stands for in the broadphase until it is used again.
constexpr btScalar PARKED_RADIUS = 0.01f;

// Contact points farther apart than this are Bullet's look-ahead, not touching.
constexpr btScalar TOUCHING_DISTANCE = 0.01f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Shapes are kept by kind once their object goes, to be built again in place for the next one.
enum ShapeKind : std::size_t { BOX, SPHERE, CAPSULE_X, CAPSULE_Y, CAPSULE_Z, SHAPE_KINDS };

ShapeKind KindOf(const PhysicsShape& shape) {
    switch (shape.Type) {
        case PhysicsShape::Kind::Box: return BOX;
        case PhysicsShape::Kind::Sphere: return SPHERE;
        case PhysicsShape::Kind::Capsule: return shape.Axis == 0 ? CAPSULE_X : shape.Axis == 2 ? CAPSULE_Z : CAPSULE_Y;
    }
    throw std::logic_error("unknown physics shape");
}

// Builds a T in the storage of `kept` if there is one (a T left by an object that went), else anew.
template <class T, class Base, class... Arguments>
std::unique_ptr<Base> Renew(std::unique_ptr<Base> kept, Arguments&&... arguments) {
    if (!kept) return std::make_unique<T>(std::forward<Arguments>(arguments)...);
    auto* storage = static_cast<T*>(kept.release());
    storage->~T();
    return std::unique_ptr<Base>(new (storage) T(std::forward<Arguments>(arguments)...));
}

std::unique_ptr<btCollisionShape> MakeShape(const PhysicsShape& shape, std::unique_ptr<btCollisionShape> kept) {
    const btScalar middle = std::max(shape.Height - 2.0f * shape.Radius, 0.0f);
    switch (KindOf(shape)) {
        case BOX: return Renew<btBoxShape>(std::move(kept), ToBullet(shape.Size) * 0.5f);
        case SPHERE: return Renew<btSphereShape>(std::move(kept), shape.Radius);
        case CAPSULE_X: return Renew<btCapsuleShapeX>(std::move(kept), shape.Radius, middle);
        case CAPSULE_Y: return Renew<btCapsuleShape>(std::move(kept), shape.Radius, middle);
        case CAPSULE_Z: return Renew<btCapsuleShapeZ>(std::move(kept), shape.Radius, middle);
        case SHAPE_KINDS: break;
    }
    throw std::logic_error("unknown physics shape");
}

// Layer groups and masks both ways, static objects never with each other, and solid pairs
// only where one side is simulated (nothing else could answer a contact).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (IsFixed(*objectA) && IsFixed(*objectB)) return false;
        if (objectA->hasContactResponse() && objectB->hasContactResponse() && objectA->isStaticOrKinematicObject() &&
            objectB->isStaticOrKinematicObject())
            return false;
        return true;
    }

    // Bullet keeps its static flag on kinematic objects (bodies and the triggers that bodies
    // carry), yet those move and must meet what stands still.
    static bool IsFixed(const btCollisionObject& object) {
        return object.isStaticObject() && !object.isKinematicObject();
    }
};

// The closest hit among objects whose group is in the mask, whatever their own mask, with the
// compound part that was hit.
struct ClosestInMask final : btCollisionWorld::ClosestRayResultCallback {
    ClosestInMask(const btVector3& from, const btVector3& to, std::int32_t mask) : ClosestRayResultCallback(from, to) {
        m_collisionFilterMask = mask;
    }
    // Tests one direction only, where Bullet's own version also asks whether the object's mask
    // accepts the ray's group.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in the triangle field; plain shapes come
        // without shape info. Bullet reports only hits nearer than the last accepted one, so the
        // value left at the end belongs to the closest hit.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int part = 0;
};

}  // namespace

struct BulletPhysicsBackend::Internals {
    struct Slot {
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound shape
        std::vector<ShapeKind> partKinds;
        ShapeKind kind = BOX;  // of a single shape
        bool compound = false;
        bool body = false;
    };

    // What removed objects leave behind, reused by the next ones added: an object that is taken
    // out and put back (an arrow that sticks, a pooled arrow shot again) costs no new Bullet
    // objects, shapes or broadphase entries. Removed objects stay in Bullet's world, parked:
    // their broadphase proxy pairs with nothing, rays skip it, and nothing simulates them.
    struct Kept {
        std::vector<std::unique_ptr<btCollisionObject>> bodies;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        std::vector<std::unique_ptr<btCollisionShape>> compounds;
        std::array<std::vector<std::unique_ptr<btCollisionShape>>, SHAPE_KINDS> shapes;
    };

    struct Rope {
        std::unique_ptr<btCollisionShape> shape;  // shared by the segments
        std::vector<std::unique_ptr<btRigidBody>> segments;
        std::vector<std::unique_ptr<btPoint2PointConstraint>> links;  // anchor first, then segment to segment
        std::unique_ptr<btPoint2PointConstraint> pin;                 // last segment to the weight
        // Means something only while the pin is set; the slot behind it may be reused after that.
        Handle weight = 0;
        btScalar half = 0;  // half a segment
        // False marks an entry waiting in freeRopes.
        bool used = false;
    };

    btSphereShape parkedShape{PARKED_RADIUS};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    Kept kept;
    std::vector<Slot> slots;
    std::vector<Handle> freeSlots;
    std::vector<Rope> ropes;
    std::vector<Handle> freeRopes;

    // Replaces Bullet's default group and mask test, which is why PairFilter repeats that test
    // itself.
    Internals() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }

    ~Internals() {
        // Constraints go before the bodies they join.
        for (Rope& rope : ropes)
            if (rope.used) RemoveRope(rope);
        for (Slot& slot : slots)
            if (slot.object) RemoveFromWorld(slot);
        for (auto& body : kept.bodies) world.removeRigidBody(static_cast<btRigidBody*>(body.get()));
        for (auto& object : kept.objects) world.removeCollisionObject(object.get());
    }

    // Takes the object out of the world's lists as Bullet's removal would, but leaves its
    // broadphase entry in place, pairing with nothing.
    void Park(Slot& slot) {
        btCollisionObject& object = *slot.object;
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
            proxy->m_collisionFilterGroup = 0;
            proxy->m_collisionFilterMask = 0;
        }
        if (slot.body) world.getNonStaticRigidBodies().remove(static_cast<btRigidBody*>(&object));
        // The last object takes its place in the list, as in Bullet's removal, so the world steps
        // the objects in the order it would have.
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        const int index = object.getWorldArrayIndex();
        objects.swap(index, objects.size() - 1);
        objects.pop_back();
        if (index < objects.size()) objects[index]->setWorldArrayIndex(index);
        object.setWorldArrayIndex(-1);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setCollisionShape(&parkedShape);
        object.forceActivationState(ISLAND_SLEEPING);
        object.setUserIndex(-1);
    }

    // A parked object built anew in place joins again through the entry it kept, as Bullet's
    // addRigidBody or addCollisionObject would have added it: at the end of the world's lists,
    // with a new broadphase identity (pairs are ordered by it).
    void Rejoin(btCollisionObject& object, btBroadphaseProxy& proxy, bool isBody, const PhysicsObjectDesc& desc) {
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        object.setWorldArrayIndex(objects.size());
        objects.push_back(&object);
        object.setBroadphaseHandle(&proxy);
        proxy.m_uniqueId = ++broadphase.m_gid;
        proxy.m_collisionFilterGroup = desc.Group;
        proxy.m_collisionFilterMask = desc.Mask;
        if (isBody) {
            auto& body = static_cast<btRigidBody&>(object);
            if (!body.isStaticOrKinematicObject() && !(body.getFlags() & BT_DISABLE_WORLD_GRAVITY))
                body.setGravity(world.getGravity());
            if (!body.isStaticObject())
                world.getNonStaticRigidBodies().push_back(&body);
            else
                body.setActivationState(ISLAND_SLEEPING);
        }
        world.updateSingleAabb(&object);
    }

    void RemoveFromWorld(Slot& slot) {
        if (slot.body)
            world.removeRigidBody(static_cast<btRigidBody*>(slot.object.get()));
        else
            world.removeCollisionObject(slot.object.get());
    }

    template <class T>
    static std::unique_ptr<T> TakeLast(std::vector<std::unique_ptr<T>>& pool) {
        if (pool.empty()) return nullptr;
        std::unique_ptr<T> taken = std::move(pool.back());
        pool.pop_back();
        return taken;
    }

    std::unique_ptr<btCollisionShape> TakeShape(const PhysicsShape& shape) {
        return MakeShape(shape, TakeLast(kept.shapes[KindOf(shape)]));
    }

    // Keeps the objects and shapes of a slot taken out of the world.
    void Keep(Slot& slot) {
        (slot.body ? kept.bodies : kept.objects).push_back(std::move(slot.object));
        if (slot.compound) {
            auto& compound = static_cast<btCompoundShape&>(*slot.shape);
            while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
            compound.recalculateLocalAabb();  // removing by index leaves the old bounds
            kept.compounds.push_back(std::move(slot.shape));
            for (std::size_t i = 0; i < slot.parts.size(); ++i)
                kept.shapes[slot.partKinds[i]].push_back(std::move(slot.parts[i]));
        } else {
            kept.shapes[slot.kind].push_back(std::move(slot.shape));
        }
        slot.parts.clear();
        slot.partKinds.clear();
        slot.compound = false;
        slot.body = false;
    }

    // The world only borrows the link; the rope keeps ownership and must remove it before freeing
    // it. The true flag stops the two joined bodies from colliding with each other.
    void AddLink(btPoint2PointConstraint& link) {
        link.setOverrideNumSolverIterations(ROPE_SOLVER_ITERATIONS);
        link.setParam(BT_CONSTRAINT_ERP, ROPE_STIFFNESS);
        world.addConstraint(&link, true);
    }

    // Does nothing without a pin, so it can be called on a rope that has already let go.
    void Unpin(Rope& rope) {
        if (!rope.pin) return;
        world.removeConstraint(rope.pin.get());
        rope.pin.reset();
        Wake(rope);
    }

    // Sleeping segments would not react to a changed anchor or pin until something else woke them.
    void Wake(Rope& rope) {
        for (auto& segment : rope.segments) segment->activate(true);
    }

    // What rests on an object that goes away would otherwise sleep on in the air.
    void WakeTouching(const btCollisionObject& object) {
        // The object can be on either side of a manifold, so both are compared. Only contacts
        // Bullet currently holds count, which is why this has to run before the object leaves the
        // world.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (a == &object) const_cast<btCollisionObject*>(b)->activate(true);
            if (b == &object) const_cast<btCollisionObject*>(a)->activate(true);
        }
    }

    // Constraints leave first because they refer to the segments. Resetting the entry then frees
    // everything and clears the used flag.
    void RemoveRope(Rope& rope) {
        Unpin(rope);
        for (auto& link : rope.links) world.removeConstraint(link.get());
        for (auto& segment : rope.segments) world.removeRigidBody(segment.get());
        rope = Rope{};
    }

    // Joins the lower end of the last segment to the weight's own origin. Any earlier pin must
    // already have gone through Unpin, since the assignment would free a constraint the world
    // still points to.
    void Pin(Rope& rope, btRigidBody& weight) {
        rope.pin = std::make_unique<btPoint2PointConstraint>(*rope.segments.back(), weight, btVector3(0, -rope.half, 0),
                                                             btVector3(0, 0, 0));
        AddLink(*rope.pin);
        Wake(rope);
        weight.activate(true);
    }

    // A handle past the end makes at() throw std::out_of_range; a freed one throws
    // std::logic_error until the entry is reused.
    Rope& RopeAt(Handle handle) {
        Rope& rope = ropes.at(handle);
        if (!rope.used) throw std::logic_error("no rope with this handle");
        return rope;
    }
    const Rope& RopeAt(Handle handle) const { return const_cast<Internals*>(this)->RopeAt(handle); }

    Slot& At(Handle handle) { return slots.at(handle); }
    const Slot& At(Handle handle) const { return slots.at(handle); }
    // Null for plain collision objects and also for emptied slots, whose body flag is false again.
    btRigidBody* BodyAt(Handle handle) const {
        const Slot& slot = At(handle);
        return slot.body ? static_cast<btRigidBody*>(slot.object.get()) : nullptr;
    }
};

namespace {

// Bullet's blocks go through the recycler from the first one on.
template <class Internals>
std::unique_ptr<Internals> MakeInternals() {
    BulletBlockRecycler::Install();
    return std::make_unique<Internals>();
}

}  // namespace

BulletPhysicsBackend::BulletPhysicsBackend() : in(MakeInternals<Internals>()) {}

// Defined here because unique_ptr needs the complete Internals to delete it.
BulletPhysicsBackend::~BulletPhysicsBackend() = default;

IPhysicsBackend::Handle BulletPhysicsBackend::Add(const PhysicsObjectDesc& desc) {
    Handle handle;
    if (in->freeSlots.empty()) {
        handle = static_cast<Handle>(in->slots.size());
        // Slots go from one object to the next: room for a few parts serves most compounds.
        in->slots.emplace_back().parts.reserve(PARTS_PER_SLOT);
        in->slots.back().partKinds.reserve(PARTS_PER_SLOT);
    } else {
        handle = in->freeSlots.back();
        in->freeSlots.pop_back();
    }
    Internals::Slot& slot = in->slots[handle];
    const bool single = desc.Shapes.size() == 1 && desc.Shapes[0].Center == Vector3(0, 0, 0);
    if (single) {
        slot.shape = in->TakeShape(desc.Shapes[0]);
        slot.kind = KindOf(desc.Shapes[0]);
    } else {
        std::unique_ptr<btCollisionShape> reused = Internals::TakeLast(in->kept.compounds);
        if (!reused) reused = std::make_unique<btCompoundShape>(true, static_cast<int>(desc.Shapes.size()));
        auto& compound = static_cast<btCompoundShape&>(*reused);
        compound.setLocalScaling(btVector3(1, 1, 1));
        for (const PhysicsShape& shape : desc.Shapes) {
            slot.parts.push_back(in->TakeShape(shape));
            slot.partKinds.push_back(KindOf(shape));
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(shape.Center)),
                                   slot.parts.back().get());
        }
        slot.shape = std::move(reused);
        slot.compound = true;
    }
    const btTransform pose(ToBullet(desc.Rotation), ToBullet(desc.Position));
    const bool isBody = desc.Motion == PhysicsMotion::Dynamic || desc.Motion == PhysicsMotion::Kinematic;
    btBroadphaseProxy* proxy = nullptr;  // of a parked object reused
    if (isBody) {
        const bool dynamic = desc.Motion == PhysicsMotion::Dynamic;
        const btScalar mass = dynamic ? desc.Mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) slot.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.shape.get(), inertia);
        info.m_startWorldTransform = pose;
        std::unique_ptr<btCollisionObject> parked = Internals::TakeLast(in->kept.bodies);
        proxy = parked ? parked->getBroadphaseHandle() : nullptr;
        slot.object = Renew<btRigidBody>(std::move(parked), info);
        auto* body = static_cast<btRigidBody*>(slot.object.get());
        if (!dynamic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (desc.FreezeRotation) body->setAngularFactor(0);
        if (!desc.UseGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        slot.body = true;
    } else {
        std::unique_ptr<btCollisionObject> parked = Internals::TakeLast(in->kept.objects);
        proxy = parked ? parked->getBroadphaseHandle() : nullptr;
        slot.object = Renew<btCollisionObject>(std::move(parked));
        slot.object->setCollisionShape(slot.shape.get());
        slot.object->setWorldTransform(pose);
        if (desc.Motion == PhysicsMotion::Moved)
            slot.object->setCollisionFlags(slot.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    btCollisionObject& object = *slot.object;
    // Bodies at rest may sleep, which keeps settled debris and hanging chains from costing a
    // solve every step; anything moved by code stays awake and wakes what it touches.
    if (desc.Motion == PhysicsMotion::Static)
        object.setActivationState(ISLAND_SLEEPING);  // still met by every awake body
    else if (desc.Motion != PhysicsMotion::Dynamic)
        object.setActivationState(DISABLE_DEACTIVATION);
    if (desc.Trigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object.setUserIndex(static_cast<int>(desc.Key));
    object.setUserIndex2(slot.compound ? 1 : 0);
    if (proxy)
        in->Rejoin(object, *proxy, isBody, desc);
    else if (isBody)
        in->world.addRigidBody(static_cast<btRigidBody*>(&object), desc.Group, desc.Mask);
    else
        in->world.addCollisionObject(&object, desc.Group, desc.Mask);
    if (isBody) {
        auto* body = static_cast<btRigidBody*>(&object);
        if (!desc.UseGravity) body->setGravity(btVector3(0, 0, 0));
        if (desc.Motion == PhysicsMotion::Dynamic) body->setLinearVelocity(ToBullet(desc.Velocity));
    }
    return handle;
}

void BulletPhysicsBackend::Remove(Handle handle) {
    Internals::Slot& slot = in->At(handle);
    if (!slot.object) return;
    in->WakeTouching(*slot.object);
    for (Internals::Rope& rope : in->ropes)
        if (rope.used && rope.pin && rope.weight == handle) in->Unpin(rope);
    in->Park(slot);
    in->Keep(slot);
    in->freeSlots.push_back(handle);
}

void BulletPhysicsBackend::SetPose(Handle handle, const Vector3& position, const Quaternion& rotation) {
    btCollisionObject& object = *in->At(handle).object;
    const btTransform pose(ToBullet(rotation), ToBullet(position));
    object.setWorldTransform(pose);
    // Bullet derives kinematic velocity from the gap between this pose and the world pose. Setting
    // both makes the change a jump without speed, which would otherwise fling what the object
    // touches.
    object.setInterpolationWorldTransform(pose);
    // Keeps the broadphase box in step, so a linecast made before the next step finds the object
    // at its new place.
    in->world.updateSingleAabb(&object);
    if (object.isStaticObject())
        in->WakeTouching(object);  // a sleeping static object wakes nothing by itself
    else
        object.activate(true);
}

void BulletPhysicsBackend::GetPose(Handle handle, Vector3& position, Quaternion& rotation) const {
    const btTransform& pose = in->At(handle).object->getWorldTransform();
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
}

// Leaves the interpolation pose alone, unlike SetPose, so that the step sees a distance travelled
// and pushes things with the matching speed.
void BulletPhysicsBackend::MoveKinematic(Handle handle, const Vector3& position, const Quaternion& rotation, float) {
    // Bullet derives the velocity from the pose of the last step to this one.
    in->At(handle).object->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
}

Vector3 BulletPhysicsBackend::GetVelocity(Handle handle) const {
    const btRigidBody* body = in->BodyAt(handle);
    return body ? FromBullet(body->getLinearVelocity()) : Vector3(0, 0, 0);
}

void BulletPhysicsBackend::SetVelocity(Handle handle, const Vector3& velocity) {
    if (btRigidBody* body = in->BodyAt(handle)) {
        body->setLinearVelocity(ToBullet(velocity));
        // A sleeping body would keep the new velocity without moving.
        body->activate(true);
    }
}

void BulletPhysicsBackend::SetScale(Handle handle, const Vector3& factor) {
    Internals::Slot& slot = in->At(handle);
    // The factor is relative to the size given to Add and replaces the previous one: setting 2
    // twice leaves the shape doubled, not quadrupled.
    slot.shape->setLocalScaling(ToBullet(factor));
    // Mass stays as it was and only inertia follows the new size; a ball of twice the radius
    // resists turning four times as much. Kinematic bodies have an inverse mass of 0 and are left
    // out, which also avoids dividing by zero.
    if (btRigidBody* body = in->BodyAt(handle); body && body->getInvMass() > 0) {
        const btScalar mass = 1 / body->getInvMass();
        btVector3 inertia(0, 0, 0);
        slot.shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
    }
    in->world.updateSingleAabb(slot.object.get());
    // Cached contact points were found on the old surface and would go on holding the object.
    if (btBroadphaseProxy* proxy = slot.object->getBroadphaseHandle())
        in->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &in->dispatcher);
    slot.object->activate(true);
}

void BulletPhysicsBackend::SetGravity(const Vector3& gravity) {
    const btVector3 value = ToBullet(gravity);
    // Without this, setting the same gravity again would wake every sleeping object.
    if (value == in->world.getGravity()) return;
    // Bullet hands the new pull only to awake bodies, so wake them all first.
    btCollisionObjectArray& objects = in->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) objects[i]->activate(true);
    in->world.setGravity(value);
}

// Zero substeps turns off Bullet's time accumulator, so one call is one step of exactly this
// length, with no leftover time carried over.
void BulletPhysicsBackend::Step(float seconds) { in->world.stepSimulation(seconds, 0, seconds); }

void BulletPhysicsBackend::CollectContacts(std::vector<PhysicsContact>& contacts) const {
    contacts.clear();
    const int count = in->dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = in->dispatcher.getManifoldByIndexInternal(i);
        // One record is made per point, so the same two keys can appear several times in the list.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The distance is negative when surfaces overlap. A gap of 0.005 still counts as
            // touching, one of 0.015 does not.
            if (point.getDistance() > TOUCHING_DISTANCE) continue;
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            PhysicsContact contact;
            contact.KeyA = static_cast<std::uint32_t>(a->getUserIndex());
            contact.KeyB = static_cast<std::uint32_t>(b->getUserIndex());
            contact.PartA = a->getUserIndex2() ? static_cast<std::uint32_t>(point.m_index0) : 0;
            contact.PartB = b->getUserIndex2() ? static_cast<std::uint32_t>(point.m_index1) : 0;
            contact.Point = FromBullet(point.getPositionWorldOnB());
            // Bullet's normal sits on B and points towards A; the position above is likewise the
            // one on B's surface.
            contact.Normal = FromBullet(point.m_normalWorldOnB);
            contacts.push_back(contact);
        }
    }
}

bool BulletPhysicsBackend::Linecast(const Vector3& from, const Vector3& to, std::int32_t mask,
                                    PhysicsRayHit& hit) const {
    ClosestInMask callback(ToBullet(from), ToBullet(to), mask);
    in->world.rayTest(ToBullet(from), ToBullet(to), callback);
    if (!callback.hasHit()) return false;
    hit.Key = static_cast<std::uint32_t>(callback.m_collisionObject->getUserIndex());
    hit.Part = callback.m_collisionObject->getUserIndex2() ? static_cast<std::uint32_t>(callback.part) : 0;
    hit.Point = FromBullet(callback.m_hitPointWorld);
    hit.Normal = FromBullet(callback.m_hitNormalWorld);
    hit.Fraction = callback.m_closestHitFraction;
    return true;
}

IPhysicsBackend::Handle BulletPhysicsBackend::AddRope(const PhysicsRopeDesc& desc) {
    btRigidBody* weight = in->BodyAt(desc.Weight);
    if (!weight) throw std::logic_error("a rope can only hold a body");
    const btVector3 anchor = ToBullet(desc.Anchor);
    const btVector3 toWeight = weight->getWorldTransform().getOrigin() - anchor;
    const btVector3 down(0, -1, 0);
    // A weight sitting on the anchor gives no direction to normalize, so the chain is laid
    // straight down.
    const btVector3 along = toWeight.length2() > SIMD_EPSILON ? toWeight.normalized() : down;
    const int count = std::max(desc.Segments, 1);
    // Length 1 with 8 segments gives links of 0.125 and a half of 0.0625. The first centre lies
    // 0.0625 from the anchor, the last 0.9375, and the last lower end exactly 1.
    const btScalar link = desc.Length / static_cast<btScalar>(count);

    Internals::Rope rope;
    rope.used = true;
    rope.weight = desc.Weight;
    rope.half = link * 0.5f;
    // Keeps short links from being wider than they are long: with 64 segments on length 1 the half
    // is about 0.0078, well below the usual thickness.
    const btScalar thickness = std::min(ROPE_THICKNESS, rope.half);
    rope.shape = std::make_unique<btBoxShape>(btVector3(thickness, rope.half, thickness));
    btVector3 inertia(0, 0, 0);
    rope.shape->calculateLocalInertia(desc.SegmentMass, inertia);
    // Each segment's local -Y points down the chain.
    const btQuaternion turn = shortestArcQuat(down, along);
    for (int i = 0; i < count; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(desc.SegmentMass, nullptr, rope.shape.get(), inertia);
        info.m_startWorldTransform = btTransform(turn, anchor + along * (link * (static_cast<btScalar>(i) + 0.5f)));
        info.m_linearDamping = ROPE_LINEAR_DAMPING;
        info.m_angularDamping = ROPE_ANGULAR_DAMPING;
        auto segment = std::make_unique<btRigidBody>(info);
        segment->setUserIndex(-1);
        // Group and mask 0 fail both PairFilter and the line test, so segments touch nothing and
        // no linecast hits them.
        in->world.addRigidBody(segment.get(), 0, 0);
        rope.segments.push_back(std::move(segment));
    }
    // With a single body, the constraint's second pivot is a point in world space, which is what
    // lets MoveRopeAnchor move the anchor by changing that pivot.
    rope.links.push_back(std::make_unique<btPoint2PointConstraint>(*rope.segments.front(), btVector3(0, rope.half, 0)));
    rope.links.front()->setPivotB(anchor);  // exactly the anchor, not the segment's rounding of it
    // Each joint ties the lower end of one segment to the upper end of the next; a rope of one
    // segment has none of these.
    for (std::size_t i = 1; i < rope.segments.size(); ++i)
        rope.links.push_back(std::make_unique<btPoint2PointConstraint>(
            *rope.segments[i - 1], *rope.segments[i], btVector3(0, -rope.half, 0), btVector3(0, rope.half, 0)));
    for (auto& constraint : rope.links) in->AddLink(*constraint);
    // The pin comes after the chain is in the world and is kept apart from the links, so the
    // weight can be released or replaced without laying the chain again.
    in->Pin(rope, *weight);

    Handle handle;
    if (in->freeRopes.empty()) {
        handle = static_cast<Handle>(in->ropes.size());
        in->ropes.push_back(std::move(rope));
    } else {
        handle = in->freeRopes.back();
        in->freeRopes.pop_back();
        in->ropes[handle] = std::move(rope);
    }
    return handle;
}

void BulletPhysicsBackend::RemoveRope(Handle rope) {
    // A freed handle throws here, before it could be put on the free list a second time.
    in->RemoveRope(in->RopeAt(rope));
    in->freeRopes.push_back(rope);
}

void BulletPhysicsBackend::MoveRopeAnchor(Handle rope, const Vector3& anchor) {
    Internals::Rope& held = in->RopeAt(rope);
    const btVector3 pivot = ToBullet(anchor);
    // An anchor that has not moved must not wake the chain, or a rope updated every step could
    // never sleep.
    if (pivot == held.links.front()->getPivotInB()) return;
    held.links.front()->setPivotB(pivot);
    in->Wake(held);
}

void BulletPhysicsBackend::PinRope(Handle rope, Handle body) {
    Internals::Rope& held = in->RopeAt(rope);
    btRigidBody* weight = in->BodyAt(body);
    // Checked before the old pin is dropped, so a failed call leaves the rope as it was.
    if (!weight) throw std::logic_error("a rope can only hold a body");
    in->Unpin(held);
    held.weight = body;
    in->Pin(held, *weight);
}

void BulletPhysicsBackend::UnpinRope(Handle rope) { in->Unpin(in->RopeAt(rope)); }

void BulletPhysicsBackend::GetRopePoints(Handle rope, std::vector<Vector3>& points) const {
    const Internals::Rope& held = in->RopeAt(rope);
    points.clear();
    points.push_back(FromBullet(held.links.front()->getPivotInB()));
    for (const auto& segment : held.segments)
        points.push_back(FromBullet(segment->getWorldTransform()(btVector3(0, -held.half, 0))));
}

}  // namespace Engine
