#pragma once

#include "engine/core/DataAsset.h"
#include "game/generation/ISelector.h"

namespace Varidezeroz::Core {

// A selector that is a data asset, as a provider holds it: the provider sees this, not the
// adapter that implements it.
template <class TProvider, class TProviderData, class TData>
class SelectorAsset : public Engine::DataAsset, public ISelector<TProvider, TProviderData, TData> {};

}  // namespace Varidezeroz::Core
