/*
 * Plays a particle effect when the level manager reports a win, listening only between OnEnable
 * and OnDisable.
 */
#include "game/gameplay/FinishParticleBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"

void FinishParticleBehaviour::OnEnable() {
    // Expects the level manager to exist already, unlike OnDisable. A win raised before this point
    // is not caught up on.
    LevelManager::Instance(GetWorld())->OnLevelWin.Subscribe<&FinishParticleBehaviour::OnLevelWin>(this);
}

// The level manager may be gone first while the scene is torn down.
void FinishParticleBehaviour::OnDisable() {
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelWin.Unsubscribe<&FinishParticleBehaviour::OnLevelWin>(this);
}

void FinishParticleBehaviour::OnLevelWin() { Varidezeroz::Core::Require(particle, *this, "particle").Play(); }

void FinishParticleBehaviour::Reflect(Engine::FieldVisitor& v) { v.Field("particle", particle); }

void FinishParticleBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    // Checks the same reference OnLevelWin requires, so a missing effect can show up before a win.
    check.Require(particle, "particle");
}
