#pragma once

#include "engine/core/Component.h"
#include "engine/core/MissingReferenceError.h"
#include "game/core/Require.h"
#include "game/generation/IProvider.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Varidezeroz::Core {

// Base of the providers: delegates the choice to a selector. The selector is held in
// TSelectorHolder: a shared pointer for plain selectors that the provider makes itself,
// an Engine::Ref for a selector data asset assigned in the scene.
template <class TSelf, class TSelector, class TData, class TSelectorHolder = std::shared_ptr<TSelector>>
class Provider : public Engine::Component, public IProvider<TData> {
public:
    // Called once by the generation manager before the first generation.
    virtual void Initialize() { RequiredSelector().Initialize(static_cast<TSelf&>(*this)); }
    TData Provide() override { return RequiredSelector().Select(); }
    void ResetState() override { RequiredSelector().Reset(); }

protected:
    TSelector& RequiredSelector() const {
        if constexpr (std::is_same_v<TSelectorHolder, Engine::Ref<TSelector>>) {
            return Require(selector, *this, "selector");
        } else {
            if (!selector)
                throw Engine::MissingReferenceError("'" + Describe() + "' has no selector: Initialize() makes it");
            return *selector;
        }
    }

    TSelectorHolder selector;
};

}  // namespace Varidezeroz::Core
