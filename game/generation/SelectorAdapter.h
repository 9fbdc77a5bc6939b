#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/NotImplementedError.h"
#include "game/generation/ISelector.h"

namespace Varidezeroz::Core {

// A selector wrapped in a data asset, so a scene can assign it to a provider.
template <class TSelector, class TProvider, class TProviderData, class TData>
class SelectorAdapter : public Engine::DataAsset, public ISelector<TProvider, TProviderData, TData> {
public:
    TSelector Selector;

    TData Select() override { return Selector.Select(); }
    void Reset() override { throw Engine::NotImplementedError("A selector adapter cannot reset its state"); }
    void Initialize(TProvider& provider) override { Selector.Initialize(provider); }
};

}  // namespace Varidezeroz::Core
