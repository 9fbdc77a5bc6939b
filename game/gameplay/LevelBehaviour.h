#pragma once

#include "engine/core/Behaviour.h"

// Sits on level templates: while its level object lives, completing the level asks
// the ads manager for an interstitial. Stuck arrows attach to its transform so they
// go away with the level object.
class LevelBehaviour : public Engine::Behaviour {
public:
    void OnComplete();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
