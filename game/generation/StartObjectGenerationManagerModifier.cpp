/*
 * Ties Generate to the manager's before-generate event in Awake and unties it at the first
 * Generate or on destruction. The waiting flag tells whether the subscription stands, so
 * StopWaiting can be called repeatedly.
 */
#include "game/generation/StartObjectGenerationManagerModifier.h"

#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Core {

namespace {
// Subscribing and unsubscribing both build their delegate here, so they name the same method and
// object.
Engine::Delegate<> GenerateHandler(StartObjectGenerationManagerModifier* modifier) {
    return Engine::Delegate<>::Member<&StartObjectGenerationManagerModifier::Generate>(modifier);
}
}  // namespace

void StartObjectGenerationManagerModifier::Awake() {
    ObjectGenerationManagerModifier::Awake();
    if (!_generateAutomatically) return;
    Manager().SubscribeOnBeforeGenerate(GenerateHandler(this));
    waiting = true;
}

void StartObjectGenerationManagerModifier::Generate() {
    // Unsubscribes before generating, since the base method goes through the manager, whose event
    // would otherwise call this method again.
    if (_generateAutomatically) StopWaiting();
    ObjectGenerationManagerModifier::Generate();
}

// The manager may outlive this modifier; it must not call into it afterwards.
void StartObjectGenerationManagerModifier::OnDestroy() { StopWaiting(); }

void StartObjectGenerationManagerModifier::StopWaiting() {
    if (!waiting) return;
    waiting = false;
    if (IGenerationManager* manager = generationManager.TryGet())
        manager->UnsubscribeOnBeforeGenerate(GenerateHandler(this));
}

void StartObjectGenerationManagerModifier::Reflect(Engine::FieldVisitor& visitor) {
    ObjectGenerationManagerModifier::Reflect(visitor);
    visitor.Field("_generateAutomatically", _generateAutomatically);
}

}  // namespace Varidezeroz::Core
