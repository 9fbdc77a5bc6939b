#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

#include <vector>

// The templates of one kind of pop-up: the default and the custom ones callers pick by index.
template <class T>
class PopUpOptionsBase {
public:
    Engine::Ref<T> defaultTemplate;
    std::vector<Engine::Ref<T>> customTemplates;

    void Reflect(Engine::FieldVisitor& visitor) {
        visitor.Field("defaultTemplate", defaultTemplate);
        visitor.Field("customTemplates", customTemplates);
    }
};
