#pragma once

#include "engine/core/NotImplementedError.h"
#include "engine/core/Ref.h"
#include "game/generation/ISelector.h"

namespace Varidezeroz::Core {

// Base of selectors kept in data assets, whose state cannot be reset.
template <class TProvider, class TProviderData, class TData>
class AssetSelector : public ISelector<TProvider, TProviderData, TData> {
public:
    void Reset() override { throw Engine::NotImplementedError("An asset selector cannot reset its state"); }
    void Initialize(TProvider& value) override { provider = Engine::Ref<TProvider>(&value); }

protected:
    Engine::Ref<TProvider> provider;
};

}  // namespace Varidezeroz::Core
