#pragma once

#include "engine/core/Random.h"
#include "game/core/Range.h"

namespace Varidezeroz::Assistance {

// A box between two corners: GetRandom draws each component on its own,
// GetRandomPointOnLine a point on the diagonal between the corners.
template <class TVector>
class RangeVector : public Range<TVector> {
public:
    virtual TVector GetRandomPointOnLine() const = 0;

protected:
    RangeVector() = default;

    // Components in index order, so a seeded generator gives the same vector every run.
    TVector DrawEachComponent(Engine::Random& random, int componentCount) const {
        TVector value;
        for (int i = 0; i < componentCount; ++i) value[i] = random.Range(this->Min[i], this->Max[i]);
        return value;
    }

    TVector DrawOnLine(Engine::Random& random) const { return this->Min + (this->Max - this->Min) * random.Value(); }
};

}  // namespace Varidezeroz::Assistance
