#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/GenerationManagerModifier.h"
#include "game/generation/IGenerator.h"

#include <utility>

namespace Varidezeroz::Core {

// Generates one given object through the manager (with its events; the provider is
// not consulted) and can clear it again. Public for scene events.
class ObjectGenerationManagerModifier : public GenerationManagerModifier, public IGenerator {
public:
    void Generate() override;
    // The collector removes and destroys the generated object if it holds it.
    virtual void Clear();

    const Engine::Ref<Engine::Object>& GeneratedObject() const { return _generatedObject; }
    void SetTemplate(Engine::Ref<Engine::SceneObject> value) { _template = std::move(value); }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Engine::SceneObject> _template;
    Engine::Ref<Engine::Object> _generatedObject;
};

}  // namespace Varidezeroz::Core
