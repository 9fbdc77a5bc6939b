/*
 * Checks that the cached world placement and version counter of Transform stay right through
 * edits, reparenting, creation and copying. A small tree of turned, unevenly scaled transforms is
 * read once so that caches are filled, then one thing is changed, and what the getters return is
 * compared with a placement recomputed from local values alone. Versions are compared alongside:
 * they must rise for whatever moved and stay put elsewhere. The filling read has to come before
 * the change, since a cache that was never filled cannot show up as stale.
 */
#include "MathExpect.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Space.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Absolute allowance for vectors and quaternion components; NearMatrix widens it for large
// elements.
constexpr float TOLERANCE = 1e-5f;

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// World placement composed from the local values down from the root, with nothing cached.
Placement FreshPlacement(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Placement above = FreshPlacement(*t.Parent());
    // The parent's scale applies first, then its rotation, then its position. A at local (0, 1, 2)
    // under Root becomes (0, 2, 4) after scaling by 2, and the turn about Y leaves the height
    // alone, so its world y is 2 + 2 = 4. Scales multiply per axis and ignore rotation, giving A a
    // world scale of (2, 1, 3).
    return {above.position + above.rotation * Vector3::Scale(above.scale, t.LocalPosition()),
            above.rotation * t.LocalRotation(), Vector3::Scale(above.scale, t.LocalScale())};
}

::testing::AssertionResult NearRotation(Quaternion actual, Quaternion expected) {
    // Compared by component, so q and -q count as different although they turn a vector the same
    // way. Cached rotations must therefore also match the sign that parent * local produces.
    const float gaps[] = {actual.x - expected.x, actual.y - expected.y, actual.z - expected.z, actual.w - expected.w};
    for (float gap : gaps)
        if (std::fabs(gap) > TOLERANCE)
            return ::testing::AssertionFailure() << actual.ToString() << " differs from " << expected.ToString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected) {
    // The allowance grows with the expected element once that exceeds 1: an expected 20 may be off
    // by 2e-4, an expected 0.5 by 1e-5.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(actual.values[i] - expected.values[i]) >
            TOLERANCE * std::max(1.0f, std::fabs(expected.values[i])))
            return ::testing::AssertionFailure() << "element " << i << " differs:\n"
                                                 << actual.ToString() << "\nexpected\n"
                                                 << expected.ToString();
    return ::testing::AssertionSuccess();
}

// Every getter that reads world placement, against the fresh reference.
void ExpectMatchesFreshPlacement(const Transform& t) {
    SCOPED_TRACE(t.GetSceneObject().Path());
    const Placement fresh = FreshPlacement(t);
    // Built from the composed world position, rotation and scale, not by multiplying the parents'
    // matrices. With uneven scales under turned parents that product would contain shear, which
    // this matrix never does.
    const Matrix4x4 freshMatrix = Matrix4x4::TRS(fresh.position, fresh.rotation, fresh.scale);
    const Vector3 probe{0.25f, -1.5f, 3.0f};
    EXPECT_TRUE(Engine::Testing::Near(t.Position(), fresh.position, TOLERANCE));
    EXPECT_TRUE(NearRotation(t.Rotation(), fresh.rotation));
    EXPECT_TRUE(Engine::Testing::Near(t.LossyScale(), fresh.scale, TOLERANCE));
    EXPECT_TRUE(Engine::Testing::Near(t.Forward(), fresh.rotation * Vector3::Forward(), TOLERANCE));
    EXPECT_TRUE(NearMatrix(t.LocalToWorldMatrix(), freshMatrix));
    // Needs an invertible matrix, so no scale used in these tests may have a zero axis.
    EXPECT_TRUE(NearMatrix(t.WorldToLocalMatrix(), freshMatrix.Inverse()));
    EXPECT_TRUE(Engine::Testing::Near(t.TransformPoint(probe),
                                      fresh.position + fresh.rotation * Vector3::Scale(fresh.scale, probe), TOLERANCE));
    // Going out and back adds up the rounding of two conversions, hence the wider allowance.
    EXPECT_TRUE(Engine::Testing::Near(t.InverseTransformPoint(t.TransformPoint(probe)), probe, 1e-4f));
}

// Root / A / B / Leaf, each level with a sibling, plus a separate turned and scaled root to move things under.
class Hierarchy {
public:
    // Parents are made before their children because Make attaches at creation. The scales are
    // mostly uneven and the rotations differ, so composing in the wrong order gives visibly
    // different results.
    Hierarchy() {
        Transform& root = Make("Root", nullptr, {1, 2, 3}, {0, 30, 0}, {2, 2, 2});
        Make("RootSibling", nullptr, {-4, 0, 1}, {0, 0, 15}, {1, 1, 1});
        Transform& a = Make("A", &root, {0, 1, 2}, {10, 0, 20}, {1, 0.5f, 1.5f});
        Make("ASibling", &root, {3, 0, 0}, {0, -45, 0}, {1, 1, 1});
        Transform& b = Make("B", &a, {-1, 0, 4}, {0, 60, -5}, {0.8f, 1.2f, 1});
        Make("BSibling", &a, {0, -2, 0}, {25, 0, 0}, {1, 2, 1});
        Transform& leaf = Make("Leaf", &b, {2, 2, -1}, {-15, 5, 35}, {1.1f, 1, 0.9f});
        Make("LeafSibling", &b, {0, 0, 1}, {0, 90, 0}, {0.5f, 0.5f, 0.5f});
        other = &Make("Other", nullptr, {7, -3, 2}, {20, -70, 10}, {1.5f, 0.75f, 1});
        chain = {&root, &a, &b, &leaf};
    }

    // Root, A, B, Leaf.
    Transform& Level(std::size_t depth) const { return *chain.at(depth); }
    Transform& Other() const { return *other; }
    const std::vector<Transform*>& All() const { return all; }
    Engine::World& World() { return test.World(); }

    // Reads every transform, so each holds a cached placement that a faulty change would leave stale.
    std::map<const Transform*, std::uint64_t> ReadAll() const {
        std::map<const Transform*, std::uint64_t> versions;
        for (const Transform* t : all) {
            // The version is taken before the placement is read. Were a read to advance it, the
            // next ReadAll would report a higher number.
            versions[t] = t->Version();
            ExpectMatchesFreshPlacement(*t);
        }
        return versions;
    }

private:
    Transform& Make(const char* name, Transform* parent, Vector3 position, Vector3 euler, Vector3 scale) {
        Transform& t = test.World().CreateObject(name, parent)->GetTransform();
        // The parent is already set here, so these values are local to it.
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        all.push_back(&t);
        return t;
    }

    // Declared first and so destroyed last, after the raw pointers below that refer to its
    // transforms. Those pointers also rely on transforms staying at their address while more
    // objects are created.
    Testing::TestWorld test;
    std::vector<Transform*> all;
    std::vector<Transform*> chain;
    Transform* other = nullptr;
};

// Must equal the number of entries in chain; Level throws for a depth beyond them.
constexpr std::size_t CHAIN_LENGTH = 4;

struct Mutation {
    const char* name;
    std::function<void(Transform& moved, Transform& other)> apply;
    // Set for changes that mean nothing on a root: clearing a parent that is already null would
    // give no reason for the version to rise.
    bool needsParent = false;
};

// The values differ from what every level starts with, so each entry is a real change. For
// instance, no level begins at local position (0.5, -1, 2).
const Mutation MUTATIONS[] = {
    {"SetLocalPosition",
     [](Transform& t, Transform&) {
         t.SetLocalPosition({0.5f, -1, 2});
     }},
    {"SetLocalRotation", [](Transform& t, Transform&) { t.SetLocalRotation(Quaternion::Euler(5, 40, -10)); }},
    {"SetLocalScale",
     [](Transform& t, Transform&) {
         t.SetLocalScale({2, 0.5f, 1.5f});
     }},
    {"SetLocalEulerAngles",
     [](Transform& t, Transform&) {
         t.SetLocalEulerAngles({-30, 0, 12});
     }},
    {"SetPosition",
     [](Transform& t, Transform&) {
         t.SetPosition({3, 1, -2});
     }},
    {"SetRotation", [](Transform& t, Transform&) { t.SetRotation(Quaternion::Euler(0, -80, 30)); }},
    {"SetEulerAngles",
     [](Transform& t, Transform&) {
         t.SetEulerAngles({45, 45, 0});
     }},
    {"SetPositionAndRotation",
     [](Transform& t, Transform&) {
         t.SetPositionAndRotation({-2, 5, 0}, Quaternion::Euler(15, 0, 75));
     }},
    {"TranslateSelf",
     [](Transform& t, Transform&) {
         t.Translate({1, 0, 2}, Engine::Space::Self);
     }},
    {"TranslateWorld",
     [](Transform& t, Transform&) {
         t.Translate({1, 0, 2}, Engine::Space::World);
     }},
    {"RotateSelf",
     [](Transform& t, Transform&) {
         t.Rotate({0, 30, 10}, Engine::Space::Self);
     }},
    {"RotateWorld",
     [](Transform& t, Transform&) {
         t.Rotate({0, 30, 10}, Engine::Space::World);
     }},
    {"LookAt",
     [](Transform& t, Transform&) {
         t.LookAt({10, 4, -6});
     }},
    {"SetParentKeepWorld", [](Transform& t, Transform& other) { t.SetParent(&other, true); }},
    {"SetParentKeepLocal", [](Transform& t, Transform& other) { t.SetParent(&other, false); }},
    {"UnparentKeepWorld", [](Transform& t, Transform&) { t.SetParent(nullptr, true); }, true},
    {"UnparentKeepLocal", [](Transform& t, Transform&) { t.SetParent(nullptr, false); }, true},
};

TEST(TransformCacheTest, EveryMutationAtEveryLevelRefreshesItsSubtreeAndOnlyItsSubtree) {
    for (const Mutation& mutation : MUTATIONS)
        for (std::size_t depth = 0; depth < CHAIN_LENGTH; ++depth) {
            // Built anew for each pair, so changes do not pile up. With 17 mutations on 4 levels,
            // less the two unparentings skipped for Root, 66 cases run.
            Hierarchy hierarchy;
            Transform& moved = hierarchy.Level(depth);
            if (mutation.needsParent && !moved.Parent()) continue;
            SCOPED_TRACE(std::string(mutation.name) + " on " + moved.GetSceneObject().GetName());
            const auto before = hierarchy.ReadAll();
            mutation.apply(moved, hierarchy.Other());
            for (const Transform* t : hierarchy.All()) {
                SCOPED_TRACE(t->GetSceneObject().Path());
                // Asked after the mutation, and relies on IsChildOf being true for moved itself.
                // Moving A must advance A, B, BSibling, Leaf and LeafSibling, and leave Root,
                // RootSibling, ASibling and Other alone. Reparenting that keeps the world
                // placement must advance the version too, while the new parent's stays as it was.
                if (t->IsChildOf(moved))
                    EXPECT_GT(t->Version(), before.at(t));
                else
                    EXPECT_EQ(t->Version(), before.at(t));
                ExpectMatchesFreshPlacement(*t);
            }
        }
}

TEST(TransformCacheTest, ReadingPlacementNeverAdvancesTheVersion) {
    Hierarchy hierarchy;
    const auto first = hierarchy.ReadAll();
    EXPECT_EQ(hierarchy.ReadAll(), first);
}

// How a physics or render system mirrors a transform: it keeps the last version it synced.
TEST(TransformCacheTest, AMirroringSystemSeesEveryChangeAfterItsOwnWrite) {
    Hierarchy hierarchy;
    Transform& leaf = hierarchy.Level(3);
    Transform& a = hierarchy.Level(1);
    // A mirror can start with 0 as its last synced version and still see a new transform as
    // changed.
    EXPECT_NE(leaf.Version(), 0u);

    // The system pushes a pose back and remembers the version of its own write...
    leaf.SetPosition({4, 4, 4});
    const std::uint64_t synced = leaf.Version();
    // ...so the next move of an ancestor, with nothing read in between, is a change.
    a.Translate({0, 1, 0}, Engine::Space::World);
    // Reading the version is not a placement read, so leaf may still be marked out of date from
    // the earlier write. Advancing the version only when a clean transform becomes dirty would
    // miss this move.
    const std::uint64_t afterFirstMove = leaf.Version();
    EXPECT_NE(afterFirstMove, synced);
    // Two moves before the next sync still end on the latest placement.
    a.Translate({0, 1, 0}, Engine::Space::World);
    hierarchy.Level(0).Rotate({0, 10, 0});
    EXPECT_NE(leaf.Version(), afterFirstMove);
    ExpectMatchesFreshPlacement(leaf);
}

struct Reparenting {
    const char* name;
    bool toOther;  // otherwise to no parent
    bool keepWorld;
};

const Reparenting REPARENTINGS[] = {
    {"UnderATurnedScaledParentKeepingWorld", true, true},
    {"UnderATurnedScaledParentKeepingLocal", true, false},
    {"ToTheRootKeepingWorld", false, true},
    {"ToTheRootKeepingLocal", false, false},
};

TEST(TransformCacheTest, ReparentingKeepsTheWorldOrLocalPlacementOfTheWholeSubtree) {
    for (const Reparenting& reparenting : REPARENTINGS) {
        SCOPED_TRACE(reparenting.name);
        Hierarchy hierarchy;
        Transform& b = hierarchy.Level(2);
        Transform& leaf = hierarchy.Level(3);
        Transform& oldParent = hierarchy.Level(1);
        // Null makes b a root.
        Transform* target = reparenting.toOther ? &hierarchy.Other() : nullptr;
        hierarchy.ReadAll();
        // Copies taken before the move, so SetParent cannot alter what the results are compared
        // with.
        const Placement bWorld{b.Position(), b.Rotation(), b.LossyScale()};
        const Placement bLocal{b.LocalPosition(), b.LocalRotation(), b.LocalScale()};
        const Vector3 leafWorld = leaf.Position();
        const Vector3 leafLocal = leaf.LocalPosition();

        b.SetParent(target, reparenting.keepWorld);

        EXPECT_EQ(b.Parent(), target);
        // A must drop B from its children, not just have B point elsewhere.
        EXPECT_EQ(std::count(oldParent.Children().begin(), oldParent.Children().end(), &b), 0);
        if (target) {
            EXPECT_EQ(target->Children().back(), &b);
        }
        // Keeping world placement recomputes b's local values, so those checks allow rounding. B's
        // world scale is (1.6, 1.2, 3); under Other, scaled (1.5, 0.75, 1), its local scale has to
        // become about (1.067, 1.6, 3). Keeping local placement must leave the stored values
        // untouched, so equality is exact.
        if (reparenting.keepWorld) {
            EXPECT_TRUE(Engine::Testing::Near(b.Position(), bWorld.position));
            EXPECT_TRUE(Engine::Testing::SameRotation(b.Rotation(), bWorld.rotation));
            EXPECT_TRUE(Engine::Testing::Near(b.LossyScale(), bWorld.scale));
            EXPECT_TRUE(Engine::Testing::Near(leaf.Position(), leafWorld));
        } else {
            EXPECT_EQ(b.LocalPosition(), bLocal.position);
            EXPECT_EQ(b.LocalRotation(), bLocal.rotation);
            EXPECT_EQ(b.LocalScale(), bLocal.scale);
            // Shows that the new parent really carried the subtree along; otherwise the equal
            // local values would prove little.
            EXPECT_FALSE(Engine::Testing::Near(leaf.Position(), leafWorld));
        }
        // In both modes only b's own local values may be rewritten; descendants follow through b.
        EXPECT_EQ(leaf.LocalPosition(), leafLocal);
        for (const Transform* t : hierarchy.All()) ExpectMatchesFreshPlacement(*t);
    }
}

TEST(TransformCacheTest, ObjectsTheWorldCreatesOrCopiesUnderAMovedParentReadItsCurrentPlacement) {
    Hierarchy hierarchy;
    Transform& b = hierarchy.Level(2);
    hierarchy.ReadAll();
    // Moves the root after everything was read and reads nothing afterwards, so the new child is
    // attached while b's cached placement is out of date.
    hierarchy.Level(0).SetLocalPosition({-6, 0, 9});

    Transform& created = hierarchy.World().CreateObject("Created", &b)->GetTransform();
    created.SetLocalPosition({1, 1, 1});
    ExpectMatchesFreshPlacement(created);
    EXPECT_EQ(b.Children().back(), &created);

    Transform& copy = hierarchy.World()
                          .Instantiate(b.GetSceneObject(), Vector3{2, 0, -3}, Quaternion::Euler(0, 45, 0))
                          ->GetTransform();
    // The pose passed to Instantiate is the copy's world placement, not an offset from b.
    EXPECT_TRUE(Engine::Testing::Near(copy.Position(), Vector3{2, 0, -3}));
    // Follows the first child at each level, down through the copied descendants, since they must
    // build on the copy's new pose and not on cached values from the originals.
    for (const Transform* t = &copy; t; t = t->ChildCount() ? &t->GetChild(0) : nullptr)
        ExpectMatchesFreshPlacement(*t);
}

}  // namespace
