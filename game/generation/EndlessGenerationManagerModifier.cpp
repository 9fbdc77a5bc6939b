#include "game/generation/EndlessGenerationManagerModifier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/core/Require.h"
#include "game/feedback/TargetManager.h"

namespace Varidezeroz::Core {

namespace {
// Closer than this, an end point counts as not moved.
constexpr float STILL_END_POINT_DISTANCE = 1e-4f;
}  // namespace

void EndlessGenerationManagerModifier::SetDistance(float value) {
    _distance = Engine::Mathf::Clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void EndlessGenerationManagerModifier::Update() {
    IGenerationManager& manager = Manager();
    const Engine::Ref<TargetManager> targetManager = TargetManager::Instance(GetWorld());
    const Engine::Vector3 target = Require(targetManager->Target(), *targetManager, "_target").Position();
    Engine::Vector3 end = manager.EndPoint()->Position();
    while (Engine::Vector3::Distance(end, target) < _distance) {
        manager.Generate();
        const Engine::Vector3 previous = end;
        end = manager.EndPoint()->Position();
        // A piece that leaves the end point where it was would keep this loop going
        // forever; the rest waits for the next frame.
        if (Engine::Vector3::Distance(end, previous) < STILL_END_POINT_DISTANCE) break;
    }
}

void EndlessGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("_distance", _distance); }

}  // namespace Varidezeroz::Core
