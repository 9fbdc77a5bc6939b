#pragma once

#include "engine/core/Delegate.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Handlers run in subscription order; the set is fixed when a raise begins, so
// changes made during a raise count from the next one. The same handler
// subscribed twice runs twice; unsubscribing removes its most recent subscription.
// Raising allocates nothing: the handler list is copy-on-write.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void Subscribe(const Handler& handler) { Writable().push_back(handler); }

    void Unsubscribe(const Handler& handler) {
        if (!handlers) return;
        for (std::size_t i = handlers->size(); i-- > 0;) {
            if ((*handlers)[i] == handler) {
                auto& list = Writable();  // may replace the list, so work by index
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    template <auto Method, class T>
    void Subscribe(T* target) {
        Subscribe(Handler::template Member<Method>(target));
    }
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        Unsubscribe(Handler::template Member<Method>(target));
    }

    // Subscribes a lambda; keep the returned handler to unsubscribe it.
    template <class F>
    Handler SubscribeLambda(F&& function) {
        Handler handler = Handler::Lambda(std::forward<F>(function));
        Subscribe(handler);
        return handler;
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }

    void Clear() { handlers.reset(); }
    std::size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Contains(const Handler& handler) const {
        if (!handlers) return false;
        for (const Handler& h : *handlers)
            if (h == handler) return true;
        return false;
    }

private:
    std::vector<Handler>& Writable() {
        if (!handlers)
            handlers = std::make_shared<std::vector<Handler>>();
        else if (handlers.use_count() > 1)  // a raise holds the old list
            handlers = std::make_shared<std::vector<Handler>>(*handlers);
        return *handlers;
    }

    std::shared_ptr<std::vector<Handler>> handlers;
};

}  // namespace Engine
