#pragma once

#include "engine/core/Ref.h"
#include "game/generation/IProvider.h"
#include "game/generation/ISelector.h"

#include <type_traits>

namespace Varidezeroz::Core {

// Base of the selectors: remembers the provider it serves.
template <class TProvider, class TProviderData, class TData>
class Selector : public ISelector<TProvider, TProviderData, TData> {
public:
    void Initialize(TProvider& value) override {
        static_assert(std::is_base_of_v<IProvider<TProviderData>, TProvider>,
                      "a selector serves a provider of its provider data");
        provider = Engine::Ref<TProvider>(&value);
    }
    // Absent before Initialize and once the provider is destroyed.
    const Engine::Ref<TProvider>& BoundProvider() const { return provider; }

protected:
    Engine::Ref<TProvider> provider;
};

}  // namespace Varidezeroz::Core
