#pragma once

#include "game/generation/ObjectGenerationManagerModifier.h"

namespace Varidezeroz::Core {

// Generates the start object once, inside the first generation anyone asks the manager
// for and before that generation's own piece, so the first piece attaches to it.
class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    void Generate() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopWaiting();

    bool _generateAutomatically = true;
    // Subscribed to the manager's OnBeforeGenerate, waiting for its first generation.
    bool waiting = false;
};

}  // namespace Varidezeroz::Core
