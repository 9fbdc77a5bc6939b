#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/core/Require.h"
#include "game/generation/Collector.h"
#include "game/generation/generic/ICollectingGenerator.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Varidezeroz::Core {

// Base of the generators: clones a template, lets the positioner place the clone and
// records it in the collector. The concrete generator makes its positioner in
// Initialize(); TInValue defaults to the output type.
template <class TSelf, class TCollector, class TPositioner, class TPositionerData, class TOutValue,
          class TInValue = TOutValue>
class Generator : public Engine::Component, public Generic::ICollectingGenerator<TOutValue, TInValue> {
public:
    const Engine::Ref<TCollector>& Collector() const { return collector; }
    void SetCollector(Engine::Ref<TCollector> value) { collector = std::move(value); }
    Engine::Ref<Core::Collector> BaseCollector() const override { return collector; }
    // Null until Initialize() made it.
    TPositioner* Positioner() { return positioner ? &*positioner : nullptr; }

    void Clear() override { RequiredCollector().Clear(); }
    void Clear(const Engine::Ref<Engine::Object>& object) override { RequiredCollector().Clear(object); }
    virtual void Initialize() { RequiredPositioner().Initialize(static_cast<TSelf&>(*this)); }

    void Reflect(Engine::FieldVisitor& visitor) override { visitor.Field("collector", collector); }

protected:
    TCollector& RequiredCollector() const { return Require(collector, *this, "collector"); }
    TPositioner& RequiredPositioner() {
        if (!positioner)
            throw std::logic_error("'" + Describe() + "' has no positioner: Initialize() must run before it generates");
        return *positioner;
    }

    Engine::Ref<TCollector> collector;
    std::optional<TPositioner> positioner;
};

}  // namespace Varidezeroz::Core
