/*
 * Answers a trigger contact with a camera shake, a tinted pop-up and a higher score, all inside
 * the one callback. On a finish plane the same contact goes on to win the level and then start the
 * reward burst. The plane holds only settings and no record of earlier contacts, so scores from
 * repeated entries add up.
 */
#include "game/examples/ShakyPlaneBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace Varidezeroz::Examples {

namespace {

constexpr const char* BASE_COLOR = "_BaseColor";
constexpr int DEFAULT_TEMPLATE = -1;

}  // namespace

void ShakyPlaneBehaviour::OnTriggerEnter(Engine::Collider& other) {
    EffectsManager::ShakeCamera(GetWorld(), ImpulseType);
    EffectsManager& effects = *EffectsManager::Instance(GetWorld()).Get();
    const Engine::Color tint = Core::Require(meshRenderer, *this, "meshRenderer").Material().GetColor(BASE_COLOR);
    effects.ShowTextWorldSpace(popUpText, GetTransform().Position(), tint, DEFAULT_TEMPLATE);
    ScoreManager& score = *ScoreManager::Instance(GetWorld()).Get();
    // Reads the current total and writes back the sum: with the default of 10, a score of 30
    // becomes 40.
    score.SetScore(score.Score() + scoreToAdd);
    if (!isFinish) return;
    LevelManager::Instance(GetWorld())->WinLevel();
    // The pop-up appears at the plane, while the burst starts from the transform of the collider
    // that entered.
    effects.ShowRewardBurstWorldSpace(rewardCount, other.GetTransform().Position(), std::nullopt, DEFAULT_TEMPLATE);
}

void ShakyPlaneBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    EffectsManager::CameraImpulseTypeField(visitor, "ImpulseType", ImpulseType);
    visitor.Field("meshRenderer", meshRenderer);
    visitor.Field("popUpText", popUpText);
    visitor.Field("scoreToAdd", scoreToAdd);
    visitor.Field("isFinish", isFinish);
    visitor.Field("rewardCount", rewardCount);
}

void ShakyPlaneBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(meshRenderer, "meshRenderer");
}

}  // namespace Varidezeroz::Examples
