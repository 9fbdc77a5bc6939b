#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"

#include <cstddef>
#include <vector>

namespace Engine {

// The panels of one world by type, in creation order: a panel is known from its creation
// hook until it is destroyed, whether or not it is open, enabled or active.
class PanelRegistry {
public:
    // The first panel that is a T, or none.
    template <class T>
    Ref<T> Get() const {
        for (const Ref<Panel>& panel : panels)
            if (T* typed = dynamic_cast<T*>(panel.TryGet())) return Ref<T>(typed, panel->Life());
        return {};
    }
    // Each does the panel's own operation and returns the panel, or none when there is
    // no panel of that type.
    template <class T>
    Ref<T> Open() {
        Ref<T> panel = Get<T>();
        if (panel) panel->Open();
        return panel;
    }
    template <class T>
    Ref<T> Close() {
        Ref<T> panel = Get<T>();
        if (panel) panel->Close();
        return panel;
    }
    template <class T>
    Ref<T> Toggle() {
        Ref<T> panel = Get<T>();
        if (panel) panel->Toggle();
        return panel;
    }

    std::size_t Count() const { return panels.size(); }

    // Called by panels.
    void Add(Panel& panel);
    void Remove(Panel& panel);

private:
    std::vector<Ref<Panel>> panels;
};

}  // namespace Engine
