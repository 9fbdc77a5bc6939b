/*
 * Binds the calls that content lists to registered methods when they are set, so raising an event
 * needs no lookup by name.
 */
#include "engine/core/BindableEventBase.h"

#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

void BindableEventBase::Bind(PersistentCall& call) const {
    const Object* target = call.Target.TryGet();
    if (!target || call.Bound) return;  // an absent target never comes back, so it needs no method
    const TypeRegistry& registry = TypeRegistry::Instance();
    call.Bound = registry.FindMethod(*target, call.Method, ParameterTypes());
    // A method without parameters is the fallback, tried only when none takes the event's
    // arguments.
    if (!call.Bound) call.Bound = registry.FindMethod(*target, call.Method, {});
    if (!call.Bound)
        throw std::logic_error("'" + target->Describe() + "' has no method '" + call.Method +
                               "' that an event can call");
}

void BindableEventBase::SetPersistentCalls(std::vector<PersistentCall> persistentCalls) {
    // Binding comes first: if one call throws, the event keeps its old list.
    for (PersistentCall& call : persistentCalls) Bind(call);
    calls = std::move(persistentCalls);
}

void BindableEventBase::AddPersistentCall(Ref<Object> target, std::string method) {
    PersistentCall call{std::move(target), std::move(method)};
    Bind(call);
    calls.push_back(std::move(call));
}

void BindableEventBase::InvokePersistent(void* const* arguments) const {
    // A target that has gone is skipped, which also avoids the null Bound that Bind leaves for
    // absent targets.
    for (const PersistentCall& call : calls)
        // A live target was bound when the call was set.
        if (Object* target = call.Target.TryGet()) call.Bound->Invoke(*target, arguments);
}

}  // namespace Engine
