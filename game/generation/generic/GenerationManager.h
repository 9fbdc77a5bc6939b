/*
 * Routes generate and clear requests to the generator held since Awake, with the input either
 * pulled from the provider or passed in by the caller. The GenerateWithEvents overloads wrap the
 * matching InlineGenerate between OnBeforeGenerate and OnGenerate, so a subclass can replace the
 * generation without touching the announcements. Clearing and the collector go to the generator
 * without these events. While no generator is held, such calls throw
 * Engine::MissingReferenceError.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/DelayedCalls.h"
#include "game/core/Require.h"
#include "game/generation/IGenerationManager.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Varidezeroz::Core::Generic {

// Ties one provider (which template comes next) to one generator (clones, places and
// records it), is the entry point for generating and clearing, and announces each
// generation. TGenerationData and TGenerationResult are Engine::Ref types.
template <class TSelf, class TProvider, class TGenerator, class TGenerationData, class TGenerationResult>
class GenerationManager : public Engine::Behaviour, public IGenerationManager {
public:
    Engine::Event<> OnBeforeGenerate;
    Engine::Event<TGenerationResult> OnGenerate;

    const Engine::Ref<TProvider>& Provider() const { return provider; }
    void SetProvider(Engine::Ref<TProvider> value) { provider = std::move(value); }
    const Engine::Ref<TGenerator>& Generator() const { return generator; }

    void SubscribeOnBeforeGenerate(const Engine::Delegate<>& handler) override { OnBeforeGenerate.Subscribe(handler); }
    void UnsubscribeOnBeforeGenerate(const Engine::Delegate<>& handler) override {
        OnBeforeGenerate.Unsubscribe(handler);
    }

    Engine::Ref<Collector> BaseCollector() const override { return RequiredGenerator().BaseCollector(); }
    void Clear() override { RequiredGenerator().Clear(); }
    // The timed call belongs to this component: it is dropped if the component is removed
    // or its object deactivated first.
    void Clear(float seconds) override {
        // The lambda holds a raw pointer to this component, which is why the routine must not
        // outlive it. The generator is looked up when the time is up, not when the call is
        // scheduled.
        StartRoutine(DelayedCalls::InvokeAfter(seconds, [this] { Clear(); }));
    }
    void Clear(const Engine::Ref<Engine::Object>& object) override { RequiredGenerator().Clear(object); }
    Engine::Ref<Engine::SceneObject> Self() const override { return GetSceneObjectRef(); }

    // The generator is left out because Awake finds it again from the object hierarchy.
    void Reflect(Engine::FieldVisitor& visitor) override { visitor.Field("provider", provider); }

protected:
    using DataObject = std::remove_pointer_t<decltype(std::declval<const TGenerationData&>().TryGet())>;
    using ResultObject = std::remove_pointer_t<decltype(std::declval<const TGenerationResult&>().TryGet())>;

    // The generation itself, without the events.
    virtual TGenerationResult InlineGenerate() { return RequiredGenerator().Generate(RequiredProvider().Provide()); }
    // Untyped entry point that bypasses the provider: the object is converted to the manager's
    // data type and handed to the generator.
    virtual Engine::Ref<Engine::Object> InlineGenerate(const Engine::Ref<Engine::Object>& object) {
        TGenerationData data = object.template As<DataObject>();
        // The conversion comes out empty in two cases. An empty input is passed on for the
        // generator to deal with, while a real object of another type is refused with both types
        // named in the message.
        if (object && !data)
            throw std::invalid_argument("'" + Describe() + "': cannot generate from '" + object->Describe() +
                                        "', which is not a " + Engine::TypeDisplayName(typeid(DataObject)));
        return RequiredGenerator().Generate(data);
    }

    // An exception from InlineGenerate leaves OnBeforeGenerate raised without a matching
    // OnGenerate, so handlers must not count on the two being paired.
    void GenerateWithEvents() override {
        OnBeforeGenerate.Raise();
        TGenerationResult result = InlineGenerate();
        OnGenerate.Raise(result);
    }
    void GenerateWithEvents(int quantity) override {
        // Each pass is a complete generation with its own pair of events: a quantity of 3 raises
        // both three times, and 0 or a negative number does nothing.
        for (int i = 0; i < quantity; ++i) GenerateWithEvents();
    }
    Engine::Ref<Engine::Object> GenerateWithEvents(const Engine::Ref<Engine::Object>& object) override {
        OnBeforeGenerate.Raise();
        Engine::Ref<Engine::Object> result = InlineGenerate(object);
        // Handlers get the result in the manager's own result type, while the caller gets the
        // untyped reference back.
        OnGenerate.Raise(result.template As<ResultObject>());
        return result;
    }

    // The generator is the first one on this object or its active descendants.
    void Awake() override { generator = GetComponentInChildren<TGenerator>(); }

    TProvider& RequiredProvider() const { return Require(provider, *this, "provider"); }
    // Resolves the reference on each call, so an absent generator becomes an exception that names
    // this component and the expected type rather than a null dereference.
    TGenerator& RequiredGenerator() const {
        if (TGenerator* found = generator.TryGet()) return *found;
        throw Engine::MissingReferenceError("'" + Describe() + "': no " + Engine::TypeDisplayName(typeid(TGenerator)) +
                                            " on its object or its active descendants");
    }

    Engine::Ref<TProvider> provider;
    Engine::Ref<TGenerator> generator;
};

}  // namespace Varidezeroz::Core::Generic
