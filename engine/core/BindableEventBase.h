#pragma once

#include "engine/core/PersistentCall.h"

#include <typeindex>
#include <vector>

namespace Engine {

// The part of a scene-bindable event that content fills: (target, method) pairs,
// called by name through the type registry.
class BindableEventBase {
public:
    virtual ~BindableEventBase() = default;

    std::vector<PersistentCall>& PersistentCalls() { return calls; }
    const std::vector<PersistentCall>& PersistentCalls() const { return calls; }
    void AddPersistentCall(Ref<Object> target, std::string method) { calls.push_back({std::move(target), std::move(method)}); }
    // Parameter types a bound method must take.
    virtual const std::vector<std::type_index>& ParameterTypes() const = 0;

protected:
    // Calls every bound method whose target still exists. A method may take the
    // event's arguments or none.
    void InvokePersistent(void* const* arguments) const;

private:
    std::vector<PersistentCall> calls;
};

}  // namespace Engine
