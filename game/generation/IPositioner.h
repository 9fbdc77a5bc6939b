#pragma once

#include "engine/core/Vector3.h"

namespace Varidezeroz::Core {

// Places a freshly cloned entity; returns the placed position.
template <class TData, class TGenerator>
class IPositioner {
public:
    virtual ~IPositioner() = default;
    virtual Engine::Vector3 Place(const TData& data) = 0;
    virtual void Initialize(TGenerator& generator) = 0;
};

}  // namespace Varidezeroz::Core
