#include "engine/core/BindableEventBase.h"

#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

void BindableEventBase::InvokePersistent(void* const* arguments) const {
    if (calls.empty()) return;
    const std::vector<std::type_index>& parameters = ParameterTypes();
    for (const PersistentCall& call : calls) {
        Object* target = call.Target.TryGet();
        if (!target) continue;
        const TypeRegistry& registry = TypeRegistry::Instance();
        if (const MethodInfo* method = registry.FindMethod(*target, call.Method, parameters))
            method->Invoke(*target, arguments);
        else if (const MethodInfo* plain = registry.FindMethod(*target, call.Method, {}))
            plain->Invoke(*target, nullptr);
        else
            throw std::logic_error("'" + target->Describe() + "' has no method '" + call.Method +
                                   "' that an event can call");
    }
}

}  // namespace Engine
