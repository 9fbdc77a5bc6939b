#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultPositioner.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/Generator.h"

#include <map>
#include <optional>
#include <vector>

namespace Varidezeroz::Core {

// Clones pieces under a root and lays them end to end, each piece's beginning point on
// the previous piece's ending point, and keeps track of the end of the track.
class DefaultGenerator : public Generator<DefaultGenerator, DefaultCollector, DefaultPositioner,
                                          DefaultPositioner::Data, Engine::Ref<Engine::SceneObject>> {
public:
    // Generate(entity, the level state machine's current level number).
    Engine::Ref<Engine::SceneObject> Generate(Engine::Ref<Engine::SceneObject> entity) override;
    // Clone, place, record; returns the clone.
    Engine::Ref<Engine::SceneObject> Generate(const Engine::Ref<Engine::SceneObject>& entity, int entityNumber);

    // The next piece starts at the generator again; the end point goes to the origin.
    void ResetPosition() override;
    void Initialize() override;

    // The ending point of the last piece, or the marker that stands where it was once
    // that piece is gone.
    Engine::Ref<Engine::Transform> EndPoint();
    // Parent of all generated pieces.
    const Engine::Ref<Engine::Transform>& Root() const { return _root; }
    void SetRoot(Engine::Ref<Engine::Transform> root) { _root = std::move(root); }

    // Every clone, filed under the entity number it was generated with; entries stay
    // after their entities are destroyed.
    const std::map<int, std::vector<Engine::Ref<Engine::SceneObject>>>& GeneratedEntities() const {
        return entityNumber_generatedEntity_relations;
    }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    friend class DefaultPositioner;

    std::map<int, std::vector<Engine::Ref<Engine::SceneObject>>> entityNumber_generatedEntity_relations;
    std::optional<DoublePointInterval> lastGeneratedEntity;
    Engine::Ref<Engine::Transform> _temporaryEndPoint;
    Engine::Ref<Engine::Transform> _endPoint;
    Engine::Ref<Engine::Transform> _root;
};

}  // namespace Varidezeroz::Core
