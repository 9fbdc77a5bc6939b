#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Varidezeroz::Core {

// Scatters clones of a template at random positions inside a box around itself.
class TemplateBoundedFieldInstantiator : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> _template;
    // Relative to this component's position.
    Engine::Bounds bounds{Engine::Vector3::Zero(), Engine::Vector3(50, 50, 50)};
    int quantity = 10000;

    // Replaces all children with a new random field of clones; the old ones are gone
    // at the end of the frame, the new ones exist at once.
    void Populate();

    void Reflect(Engine::FieldVisitor& visitor) override;
};

}  // namespace Varidezeroz::Core
