#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/generation/IPositioner.h"

namespace Varidezeroz::Core {

class PixelarObjectGenerator;

// The image generator lays its grid itself; this positioner only satisfies the
// generator base and places nothing.
class PixelarObjectGeneratorPositioner final
    : public IPositioner<Engine::Ref<Engine::Transform>, PixelarObjectGenerator> {
public:
    Engine::Vector3 Place(const Engine::Ref<Engine::Transform>&) override { return Engine::Vector3::Zero(); }
    void Initialize(PixelarObjectGenerator& generator) override { _generator = &generator; }

private:
    PixelarObjectGenerator* _generator = nullptr;
};

}  // namespace Varidezeroz::Core
