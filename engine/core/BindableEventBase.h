#pragma once

#include "engine/core/PersistentCall.h"

#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// The part of a scene-bindable event that content fills: (target, method) pairs,
// bound to the targets' registered methods when they are set.
class BindableEventBase {
public:
    virtual ~BindableEventBase() = default;

    const std::vector<PersistentCall>& PersistentCalls() const { return calls; }
    // Binds every call with a live target to the method of that name that takes the
    // event's arguments, or else nothing. Throws std::logic_error, naming the object and
    // the method, for a target that has neither. Calls that are bound already (copied
    // from another event of the same type) keep their binding.
    void SetPersistentCalls(std::vector<PersistentCall> persistentCalls);
    void AddPersistentCall(Ref<Object> target, std::string method);
    // Parameter types a bound method must take.
    virtual const std::vector<std::type_index>& ParameterTypes() const = 0;

protected:
    // Calls every bound method whose target still exists.
    void InvokePersistent(void* const* arguments) const;

private:
    void Bind(PersistentCall& call) const;

    std::vector<PersistentCall> calls;
};

}  // namespace Engine
