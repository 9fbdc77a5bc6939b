/*
 * Samples the level in play about once a second and, when no runner gains on a finish line for
 * long enough, composes the sentence saying why. AfterFrame adds up frame time, finds the level
 * through its player, measures the runners against the finish triggers and compares each with its
 * own best in closest. Restart wipes that progress when play stops or another level object turns
 * up. A verdict, once set, outlasts both.
 */
#include "app/StuckLevelCheck.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr float SAMPLE_SECONDS = 1.0f;

}  // namespace

void StuckLevelCheck::Restart(const void* judged) {
    level = judged;
    sinceSample = 0.0f;
    stalled = 0.0f;
    closest.clear();
}

std::optional<std::string> StuckLevelCheck::AfterFrame(Engine::World& world, float frameTime) {
    if (verdict) return verdict;
    const Engine::Ref<LevelManager> manager = LevelManager::Instance(world);
    if (!manager || manager->LevelState() != LevelManager::LevelStateType::Playing) {
        Restart(nullptr);
        return verdict;
    }
    sinceSample += frameTime;
    if (sinceSample < SAMPLE_SECONDS) return verdict;
    sinceSample = 0.0f;
    // Looked for once a sample only: the search walks the scene.
    const Engine::Ref<PlayerBehaviour> player = world.FindObjectOfType<PlayerBehaviour>();
    if (!player) return verdict;
    Engine::SceneObject& root = player->GetTransform().Root().GetSceneObject();
    // Another root means another level is in play, so stall time and best distances from the last
    // one must not count against it.
    if (&root != level) Restart(&root);
    stalled += SAMPLE_SECONDS;

    std::vector<Engine::Ref<MovePlayerBehaviour>> runners;
    root.GetComponentsInChildren(runners);
    if (runners.empty()) return verdict;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    root.GetComponentsInChildren(colliders);
    std::vector<Engine::Vector3> lines;
    const Engine::ProjectSettings& project = world.Project();
    for (const Engine::Ref<Engine::Collider>& collider : colliders) {
        const std::string& layer = project.LayerName(collider->GetSceneObject().Layer());
        if (collider->IsTrigger() && (layer == "Finish" || layer == "FinishBot"))
            lines.push_back(collider->GetTransform().Position());
    }
    for (const Engine::Ref<MovePlayerBehaviour>& runner : runners) {
        const Engine::Vector3 at = runner->GetTransform().Position();
        // Stays infinite when there is no finish line; infinity is not less than infinity minus
        // PROGRESS, so such a level goes on stalling until the verdict.
        float distance = std::numeric_limits<float>::infinity();
        for (const Engine::Vector3& line : lines) distance = std::min(distance, Engine::Vector3::Distance(at, line));
        const auto [best, first] = closest.try_emplace(runner.Get(), distance);
        // The best moves on a gain above PROGRESS and not before, so slow creeping adds up: from a
        // best of 10.00, 9.97 changes nothing, but 9.94 counts and becomes the new best. A first
        // sighting records its distance without resetting the stall.
        if (first || distance < best->second - PROGRESS) {
            if (!first) stalled = 0.0f;
            best->second = std::min(best->second, distance);
        }
    }
    if (stalled < STALL_SECONDS) return verdict;
    const std::string why = lines.empty() ? "it has no finish line (no trigger on the Finish or FinishBot layer)"
                                          : fmt::format(
                                                "for {:.0f} s of play none of its {} runners has come closer to a "
                                                "finish line (each stands still or runs away from them)",
                                                STALL_SECONDS, runners.size());
    verdict = fmt::format("level {} (\"{}\") cannot end: {}", manager->Level(), root.GetName(), why);
    return verdict;
}
