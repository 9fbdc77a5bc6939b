/*
 * Generates NumberOfTemplates templates through the object's manager at Start and, once a level
 * has completed, at each later level init. Completion clears that manager and resets the piece
 * generation, so the next init builds anew.
 */
#include "game/generation/AmountGenerationModifier.h"

#include "engine/core/FieldVisitor.h"
#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"

#include <stdexcept>

namespace Varidezeroz::Core {

void AmountGenerationModifier::Start() { Generate(); }

void AmountGenerationModifier::OnEnable() {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    levelManager->OnLevelInit.Subscribe<&AmountGenerationModifier::OnLevelInit>(this);
    levelManager->OnLevelComplete.Subscribe<&AmountGenerationModifier::OnLevelComplete>(this);
}

void AmountGenerationModifier::OnDisable() {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    // Without a level manager there is no event left to unsubscribe from.
    if (!levelManager) return;
    levelManager->OnLevelInit.Unsubscribe<&AmountGenerationModifier::OnLevelInit>(this);
    levelManager->OnLevelComplete.Unsubscribe<&AmountGenerationModifier::OnLevelComplete>(this);
}

void AmountGenerationModifier::Generate() {
    Manager().Generate(NumberOfTemplates);
    if (GenerateFinish) PieceManager().GenerateFinish();
}

void AmountGenerationModifier::OnLevelInit() {
    // While the flag is true, Start does the generating; skipping here keeps the same level from
    // being generated twice.
    if (!shouldGenerateOnStart) Generate();
}

void AmountGenerationModifier::OnLevelComplete() {
    shouldGenerateOnStart = false;
    Manager().Clear();
    PieceManager().ResetGeneration();
}

GenerationManager& AmountGenerationModifier::PieceManager() const {
    // A manager of another type throws. With GenerateFinish false, generating never gets here, but
    // completing a level does.
    if (auto* pieces = dynamic_cast<GenerationManager*>(&Manager())) return *pieces;
    throw std::logic_error("'" + Describe() + "' needs a GenerationManager (of pieces) on its scene object");
}

void AmountGenerationModifier::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("NumberOfTemplates", NumberOfTemplates);
    visitor.Field("GenerateFinish", GenerateFinish);
}

}  // namespace Varidezeroz::Core
