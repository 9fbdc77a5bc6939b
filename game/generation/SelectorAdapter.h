#pragma once

#include "engine/core/NotImplementedError.h"
#include "game/generation/SelectorAsset.h"

namespace Varidezeroz::Core {

// A selector wrapped in a data asset, so a scene can assign it to a provider. TAsset is the
// asset interface the provider holds, a SelectorAsset or one derived from it.
template <class TSelector, class TProvider, class TProviderData, class TData,
          class TAsset = SelectorAsset<TProvider, TProviderData, TData>>
class SelectorAdapter : public TAsset {
public:
    TSelector Selector;

    TData Select() override { return Selector.Select(); }
    void Reset() override { throw Engine::NotImplementedError("A selector adapter cannot reset its state"); }
    void Initialize(TProvider& provider) override { Selector.Initialize(provider); }
};

}  // namespace Varidezeroz::Core
