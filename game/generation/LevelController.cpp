/*
 * Listens to the level manager's events while enabled and drives the level generator from them.
 * OnLevelInit() asks the provider for the current level's template and has the generator place it,
 * and OnLevelComplete() destroys the level objects again. The level manager and the level
 * generation manager are looked up on each call, so no reference to them is kept between events.
 */
#include "game/generation/LevelController.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/Require.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

// Each subscription here needs its counterpart in OnDisable(), or the handler would still be
// called after disabling and be added a second time on the next enable.
void LevelController::OnEnable() {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    levelManager->OnLevelInit.Subscribe<&LevelController::OnLevelInit>(this);
    levelManager->OnLevelAwake.Subscribe<&LevelController::OnLevelAwake>(this);
    levelManager->OnLevelStart.Subscribe<&LevelController::OnLevelStart>(this);
    levelManager->OnLevelWin.Subscribe<&LevelController::OnLevelWin>(this);
    levelManager->OnLevelLose.Subscribe<&LevelController::OnLevelLose>(this);
    levelManager->OnLevelComplete.Subscribe<&LevelController::OnLevelComplete>(this);
}

void LevelController::OnDisable() {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    // The level manager can be gone before this component is disabled, for instance while a world
    // is torn down; there is then nothing to unsubscribe from.
    if (!levelManager) return;
    levelManager->OnLevelInit.Unsubscribe<&LevelController::OnLevelInit>(this);
    levelManager->OnLevelAwake.Unsubscribe<&LevelController::OnLevelAwake>(this);
    levelManager->OnLevelStart.Unsubscribe<&LevelController::OnLevelStart>(this);
    levelManager->OnLevelWin.Unsubscribe<&LevelController::OnLevelWin>(this);
    levelManager->OnLevelLose.Unsubscribe<&LevelController::OnLevelLose>(this);
    levelManager->OnLevelComplete.Unsubscribe<&LevelController::OnLevelComplete>(this);
}

// Straight to the provider and the generator: the manager's generation events are not raised.
void LevelController::OnLevelInit() {
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.LevelTracker().SetProgress(0.0f);
    // Read once and used for both the template and the record: at level 3 the template comes from
    // Provide(3) and the object is filed under 3.
    const int level = levelManager.Level();
    const Engine::Ref<LevelGenerationManager> levels = LevelGenerationManager::Instance(GetWorld());
    LevelGenerationManager& manager = *levels.Get();
    // The generator is checked before Provide() runs, so a missing generator does not use up a
    // choice of the provider.
    LevelGenerator& generator = Varidezeroz::Core::Require(manager.Generator(), manager, "generator");
    generator.Generate(Varidezeroz::Core::Require(manager.Provider(), manager, "provider").Provide(level), level);
}

void LevelController::OnLevelComplete() {
    if (LevelManager::Instance(GetWorld())->LevelState() == LevelManager::LevelStateType::Lost)
        ScoreManager::Instance(GetWorld())->SetScore(0);
    const Engine::Ref<LevelGenerationManager> levels = LevelGenerationManager::Instance(GetWorld());
    LevelGenerationManager& manager = *levels.Get();
    // Destroys the objects of every level number on record, not just those of the completed level.
    Varidezeroz::Core::Require(manager.Generator(), manager, "generator").Clear();
}

void LevelController::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("GenerationManager", GenerationManager); }
