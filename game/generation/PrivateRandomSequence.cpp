/*
 * Lends the shared generator to a private sequence by exchanging states, and can prepare a seeded
 * state.
 */
#include "game/generation/PrivateRandomSequence.h"

namespace Varidezeroz::Core {

PrivateRandomSequence::PrivateRandomSequence(Engine::Random& sharedRandom, Engine::Random::State& ownState)
    : shared(sharedRandom), own(ownState), saved(sharedRandom.GetState()) {
    sharedRandom.SetState(ownState);
}

PrivateRandomSequence::~PrivateRandomSequence() {
    // The advanced state must be read before the shared one is put back, or the sequence would
    // lose its progress.
    own = shared.GetState();
    shared.SetState(saved);
}

Engine::Random::State PrivateRandomSequence::Seeded(Engine::Random& shared, int seed) {
    const Engine::Random::State saved = shared.GetState();
    shared.InitState(seed);
    const Engine::Random::State seeded = shared.GetState();
    shared.SetState(saved);
    return seeded;
}

}  // namespace Varidezeroz::Core
