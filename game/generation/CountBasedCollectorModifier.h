#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/generation/Collector.h"

namespace Varidezeroz::Core {

// Every frame, removes the oldest entities while the collector on this scene object
// holds more than _maxCount.
class CountBasedCollectorModifier : public Engine::Behaviour {
public:
    void SetMaxCount(int value) { _maxCount = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Collector> _collector;
    int _maxCount = 30;
};

}  // namespace Varidezeroz::Core
