/*
 * Removes entities left too far from the target, checking only the oldest one at each step. It
 * therefore relies on the collector's order: a distant entity behind a near one stays until the
 * near one is gone.
 */
#include "game/generation/DistanceBasedCollectorModifier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/Require.h"
#include "game/feedback/TargetManager.h"

namespace Varidezeroz::Core {

void DistanceBasedCollectorModifier::SetDistance(float value) {
    // At a distance of 0, only an entity exactly at the target's position stops the removal.
    _distance = Engine::Mathf::Clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void DistanceBasedCollectorModifier::Awake() { _collector = GetComponent<Collector>(); }

void DistanceBasedCollectorModifier::Update() {
    Collector& collector = Require(_collector, *this, "_collector (the collector on its scene object)");
    const Engine::Ref<TargetManager> targetManager = TargetManager::Instance(GetWorld());
    const Engine::Vector3 target = Require(targetManager->Target(), *targetManager, "_target").Position();
    // With a distance of 40 and entities 55, 45, 38 and 60 away, oldest first, the first two are
    // removed and the last two stay.
    while (!collector.Collection().empty()) {
        const Engine::Ref<Engine::SceneObject> oldest = collector.FirstCollectedEntity();
        // An entity destroyed by someone else is only a stale entry; dropping it keeps it
        // from holding back the removal of everything behind it.
        if (oldest && Engine::Vector3::Distance(oldest->GetTransform().Position(), target) <= _distance) break;
        // Shortens the list on each pass, so the loop ends at the latest when the collector is
        // empty.
        collector.ClearFirst();
    }
}

void DistanceBasedCollectorModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_distance", _distance); }

}  // namespace Varidezeroz::Core
