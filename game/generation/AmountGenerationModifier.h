#pragma once

#include "game/generation/GenerationManagerModifier.h"

namespace Varidezeroz::Core {

class GenerationManager;

// Generates a fixed amount of pieces and a finish object per level: once at start-up,
// and after every level completion a fresh set at the next level set-up. Needs the
// piece GenerationManager.
class AmountGenerationModifier : public GenerationManagerModifier {
public:
    int NumberOfTemplates = 1;
    bool GenerateFinish = true;

    // NumberOfTemplates generations, then the finish object if GenerateFinish.
    void Generate();
    void OnLevelInit();
    // Clears the pieces and resets the generation, so the next set starts over.
    void OnLevelComplete();

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GenerationManager& PieceManager() const;

    // Start-up generates once, whichever comes first: this component's first frame or
    // the first OnLevelInit.
    bool shouldGenerateOnStart = true;
};

}  // namespace Varidezeroz::Core
