#pragma once

#include "engine/core/Random.h"

namespace Varidezeroz::Core {

// Runs a selector's own reproducible sequence on the shared generator without
// disturbing the sequence the rest of the game draws from: for its lifetime the
// private state is swapped in; on destruction the advanced private state is kept and
// the shared state restored, also when the choice in between failed.
class PrivateRandomSequence {
public:
    PrivateRandomSequence(Engine::Random& shared, Engine::Random::State& own);
    ~PrivateRandomSequence();
    PrivateRandomSequence(const PrivateRandomSequence&) = delete;
    PrivateRandomSequence& operator=(const PrivateRandomSequence&) = delete;

    // The state of a fresh sequence seeded with seed; the shared state is left as it was.
    static Engine::Random::State Seeded(Engine::Random& shared, int seed);

private:
    Engine::Random& shared;
    Engine::Random::State& own;
    Engine::Random::State saved;
};

}  // namespace Varidezeroz::Core
