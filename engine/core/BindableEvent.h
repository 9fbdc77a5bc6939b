#pragma once

#include "engine/core/BindableEventBase.h"
#include "engine/core/Event.h"

#include <typeindex>
#include <vector>

namespace Engine {

// An event that code subscribes to and content can fill with (target, method) calls.
// Raising runs the content calls first, then the code handlers.
template <class... Args>
class BindableEvent : public BindableEventBase {
public:
    using Handler = Delegate<Args...>;

    void Subscribe(const Handler& handler) { handlers.Subscribe(handler); }
    void Unsubscribe(const Handler& handler) { handlers.Unsubscribe(handler); }
    template <auto Method, class T>
    void Subscribe(T* target) {
        handlers.template Subscribe<Method>(target);
    }
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        handlers.template Unsubscribe<Method>(target);
    }
    template <class F>
    Handler SubscribeLambda(F&& function) {
        return handlers.SubscribeLambda(std::forward<F>(function));
    }

    void Raise(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent(nullptr);
        } else {
            void* arguments[] = {const_cast<void*>(static_cast<const void*>(&args))...};
            InvokePersistent(arguments);
        }
        handlers.Raise(args...);
    }

    const std::vector<std::type_index>& ParameterTypes() const override {
        static const std::vector<std::type_index> types{std::type_index(typeid(std::decay_t<Args>))...};
        return types;  // built once per event type, so raising does not allocate for it
    }
    std::size_t HandlerCount() const { return handlers.Count(); }

private:
    Event<Args...> handlers;
};

}  // namespace Engine
