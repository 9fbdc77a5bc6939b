#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/ObjectProvider.h"
#include "game/generation/SpecialPiece.h"

#include <map>
#include <memory>
#include <vector>

namespace Varidezeroz::Core {

// Deals pieces so that special pieces appear at their positions and repeat at their
// intervals, every template is used once before any repeats, and afterwards the pieces
// used longest ago are preferred. The choice is seeded from the clock, or from the
// level with KeepSameLevels, on a random sequence of its own.
class DefaultProvider : public ObjectProvider {
public:
    class Selector : public ObjectSelector, public std::enable_shared_from_this<Selector> {
    public:
        // The template for position pieceNumber; advances pieceNumber.
        Engine::Ref<Engine::SceneObject> Select() override;
        // Back to position 1; the choices already made are kept.
        void Reset() override { pieceNumber = 1; }
        // Also follows the level state machine's level changes with Init() for as long as
        // this selector exists.
        void Initialize(ObjectProvider& provider) override;
        // Forgets all choices and reseeds; does nothing once the provider is gone.
        void Init();

    private:
        DefaultProvider& RequiredProvider() const;

        Engine::Random::State randomState;
        int pieceNumber = 1;
    };

    // Derive the random seed from the level instead of the clock.
    bool KeepSameLevels = false;

    // Makes a new selector (at piece 1) and initialises it with this provider.
    void Initialize() override;

    void SetPieces(std::vector<Engine::Ref<Engine::SceneObject>> value) { pieces = std::move(value); }
    void SetSpecialPieces(std::vector<SpecialPiece> value) { specialPieces = std::move(value); }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> pieces;
    std::vector<SpecialPiece> specialPieces;
    std::map<int, int> occurrency;
    std::map<int, Engine::Ref<Engine::SceneObject>> map;
};

}  // namespace Varidezeroz::Core
