#pragma once

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Ref.h"
#include "game/ui/InputPanel.h"

#include <string>
#include <utility>

// One of the input manager's events. It keeps no listeners of its own: they go to the input
// panel's event of the same name, which the manager finds when a listener is added or removed.
// Manager is InputManager; it is a parameter only so that the manager can hold these as fields.
template <class Manager, class PanelEvent>
class InputManagerEvent {
public:
    using Handler = typename PanelEvent::Handler;

    InputManagerEvent(Manager& owner, PanelEvent InputPanel::*panelEvent, const char* eventName)
        : manager(owner), event(panelEvent), name(eventName) {}
    InputManagerEvent(const InputManagerEvent&) = delete;
    InputManagerEvent& operator=(const InputManagerEvent&) = delete;

    // Each throws Engine::MissingReferenceError when the scene has no input panel.
    void Subscribe(const Handler& handler) { (PanelForAdding().*event).Subscribe(handler); }
    template <auto Method, class T>
    void Subscribe(T* target) {
        Subscribe(Handler::template Member<Method>(target));
    }
    template <class F>
    Handler SubscribeLambda(F&& function) {
        return (PanelForAdding().*event).SubscribeLambda(std::forward<F>(function));
    }

    // Each does nothing when the scene has no input panel.
    void Unsubscribe(const Handler& handler) {
        if (InputPanel* panel = manager.InputPanel().TryGet()) (panel->*event).Unsubscribe(handler);
    }
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        Unsubscribe(Handler::template Member<Method>(target));
    }

private:
    InputPanel& PanelForAdding() const {
        if (InputPanel* panel = manager.InputPanel().TryGet()) return *panel;
        throw Engine::MissingReferenceError("'" + manager.Describe() + "': cannot add a listener to " + name +
                                            ": the scene has no InputPanel");
    }

    Manager& manager;
    PanelEvent InputPanel::*event;
    const char* name;
};
