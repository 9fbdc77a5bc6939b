#pragma once

#include "engine/core/Component.h"
#include "game/generation/DoublePointInterval.h"

#include <utility>

namespace Varidezeroz::Core {

// Fixes a template's pivot, beginning and ending instead of having them searched.
class DoublePointIntervalComponent : public Engine::Component {
public:
    const DoublePointInterval& Interval() const { return interval; }
    void SetInterval(DoublePointInterval value) { interval = std::move(value); }

    // The interval a positioner places the entity by: the one of this component on the
    // entity's own object, checked to be complete, or one searched on its transform.
    static DoublePointInterval IntervalOf(const Engine::SceneObject& entity);

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    DoublePointInterval interval;
};

}  // namespace Varidezeroz::Core
