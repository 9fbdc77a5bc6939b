#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class SkinSetter;

// A set of skin setters under one object that a control switches together.
class SkinSetterGroup : public Engine::Behaviour {
public:
    const std::vector<Engine::Ref<SkinSetter>>& TargetsSkinSetters() const { return targetsSkinSetters; }
    // Every setter on this object and its descendants, inactive ones included.
    void Initialize();
    virtual void Toggle() = 0;

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    std::vector<Engine::Ref<SkinSetter>> targetsSkinSetters;
};
