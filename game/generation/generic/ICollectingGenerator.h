#pragma once

#include "engine/core/Ref.h"
#include "game/generation/generic/IGenerator.h"

namespace Engine {
class Object;
}

namespace Varidezeroz::Core {
class Collector;
}

namespace Varidezeroz::Core::Generic {

// A generator that records what it generates in a collector and can clear it again.
template <class TOutValue, class TInValue>
class ICollectingGenerator : public IGenerator<TOutValue, TInValue> {
public:
    virtual Engine::Ref<Collector> BaseCollector() const = 0;
    virtual void Clear() = 0;
    virtual void Clear(const Engine::Ref<Engine::Object>& object) = 0;
    // Breaks the chain of placements: the next entity starts at the generator again.
    virtual void ResetPosition() = 0;
};

}  // namespace Varidezeroz::Core::Generic
