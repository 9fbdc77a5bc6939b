/*
 * Appends panels, which keeps creation order for lookups, and removes every entry that refers to
 * the leaving panel.
 */
#include "engine/ui/PanelRegistry.h"

#include <algorithm>

namespace Engine {

void PanelRegistry::Add(Panel& panel) { panels.emplace_back(&panel); }

void PanelRegistry::Remove(Panel& panel) {
    const Ref<Panel> leaving(&panel);
    std::erase_if(panels, [&](const Ref<Panel>& known) { return known == leaving; });
}

}  // namespace Engine
