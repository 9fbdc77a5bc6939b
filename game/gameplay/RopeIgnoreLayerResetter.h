#pragma once

#include "engine/core/Behaviour.h"

// Keeps a rope object out of the aim's line casts: before its first frame the object moves to
// the layer that ray casts skip.
class RopeIgnoreLayerResetter : public Engine::Behaviour {
protected:
    void Start() override;
};
