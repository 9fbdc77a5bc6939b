/*
 * Deals templates by position and remembers each choice in the provider's map, so a position asked
 * for again gives the same template. The selector holds the position counter and the random state,
 * while the provider owns the template lists and the records of past choices. Initialize links the
 * two, and each level change then drops the choices and reseeds.
 */
#include "game/generation/DefaultProvider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/World.h"
#include "game/generation/DistanceBasedChoice.h"
#include "game/generation/PrivateRandomSequence.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <chrono>
#include <stdexcept>

namespace Varidezeroz::Core {

void DefaultProvider::Initialize() {
    selector = std::make_shared<Selector>();
    ObjectProvider::Initialize();
}

void DefaultProvider::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("pieces", pieces);
    visitor.Field("specialPieces", specialPieces);
    visitor.Field("KeepSameLevels", KeepSameLevels);
}

void DefaultProvider::Selector::Initialize(ObjectProvider& value) {
    // This check is what allows the plain static casts to DefaultProvider in Init and
    // RequiredProvider.
    if (!dynamic_cast<DefaultProvider*>(&value))
        throw std::invalid_argument("DefaultProvider::Selector serves a DefaultProvider, not '" + value.Describe() +
                                    "'");
    // Must come before Init, which reaches the provider through the reference stored here and
    // would otherwise return without seeding.
    ObjectSelector::Initialize(value);
    Init();
    // Never unsubscribed; the handler holds this selector weakly, so once the provider
    // and its selector are gone it does nothing.
    LevelManager::Instance(value.GetWorld())
        ->OnLevelChange.SubscribeLambda([self = std::weak_ptr<Selector>(weak_from_this())] {
            if (const std::shared_ptr<Selector> selector = self.lock()) selector->Init();
        });
}

void DefaultProvider::Selector::Init() {
    DefaultProvider* owner = static_cast<DefaultProvider*>(provider.TryGet());
    if (!owner) return;
    // Both records go together, since the last-used positions in occurrency refer to the choices
    // in map. The piece counter is not touched: after a level change at position 8, the next
    // Select refills positions 1 to 8 and returns the eighth.
    owner->map.clear();
    owner->occurrency.clear();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The remainder keeps the seed within 0 to 999; a clock reading of 1700000012345 ms gives 345.
    int seed = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    if (owner->KeepSameLevels) {
        // Inside a generated level the pieces follow that level, whatever level is current.
        const Engine::Ref<LevelInfo> level = owner->GetComponentInParent<LevelInfo>();
        seed = level ? level->Level() : LevelManager::Instance(owner->GetWorld())->Level();
    }
    randomState = PrivateRandomSequence::Seeded(owner->GetWorld().Random(), seed);
}

Engine::Ref<Engine::SceneObject> DefaultProvider::Selector::Select() {
    DefaultProvider& owner = RequiredProvider();
    Engine::Ref<Engine::SceneObject> result;
    // After Reset, positions already dealt are answered from the map without drawing random
    // numbers, so the same order is repeated.
    if (const auto found = owner.map.find(pieceNumber); found != owner.map.end()) {
        result = found->second;
    } else {
        Engine::Random& random = owner.GetWorld().Random();
        PrivateRandomSequence sequence(random, randomState);
        result = DistanceBasedChoice::FillUpTo(
            pieceNumber, {owner.pieces, "pieces", owner.specialPieces, "specialPieces"}, owner.occurrency, owner.map,
            random, DistanceBasedChoice::Rule::Pieces, owner);
    }
    // Reached only when a template was found; if FillUpTo throws, the counter stays and the next
    // call tries the same position.
    ++pieceNumber;
    return result;
}

DefaultProvider& DefaultProvider::Selector::RequiredProvider() const {
    if (auto* owner = static_cast<DefaultProvider*>(provider.TryGet())) return *owner;
    // Tells a provider that was set and later destroyed from one that was never set.
    throw Engine::MissingReferenceError(provider.IsSet()
                                            ? "DefaultProvider::Selector: its provider has been destroyed"
                                            : "DefaultProvider::Selector: Initialize(provider) has not run");
}

}  // namespace Varidezeroz::Core
