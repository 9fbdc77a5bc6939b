#pragma once

#include "engine/core/Behaviour.h"

// A style of the level progress strip. While enabled, Initialize runs at every level set-up
// (the level manager's OnLevelInit); the styles that rebuild their marks override it.
class ProgressSliderBase : public Engine::Behaviour {
public:
    virtual void Initialize() {}

protected:
    ProgressSliderBase() = default;

    void OnEnable() override;
    void OnDisable() override;
};
