/*
 * Keeps one shared transform reference that SetTarget replaces and Target reads.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ComponentSingleton.h"

#include <utility>

// Names the transform that the camera and distance-based clean-up follow.
class TargetManager : public Varidezeroz::Core::ComponentSingleton<TargetManager> {
public:
    // This refers to the member itself, so a later SetTarget shows through it; copy the Ref to
    // keep the current target.
    const Engine::Ref<Engine::Transform>& Target() const { return _target; }
    void SetTarget(Engine::Ref<Engine::Transform> target) { _target = std::move(target); }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Engine::Transform> _target;
};
