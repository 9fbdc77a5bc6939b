#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Model;
class Transform;

// Shows a model as scene objects: when it wakes, it makes one object under its own for the
// model (named after it) and below that one object per node of the model's scene, placed at
// the nodes' rest poses, with a ModelMeshRenderer on each node that has a mesh. Animators move
// the node objects; renderers follow them.
//
// A copy of an instance that was already built (Instantiate of a live object) keeps the copied
// objects, since its references lead to them, and builds nothing.
//
// In content: {"type": "ModelInstance", "model": "models/Archer.glb"}
class ModelInstance final : public Component {
public:
    Ref<Engine::Model> GetModel() const { return model; }
    // Shows another model: an awake instance drops the objects it made (at the end of the
    // frame, as every destruction) and makes the new model's at once.
    void SetModel(Ref<Engine::Model> value);

    // The object made for the model; absent until built.
    Ref<Transform> Root() const { return root; }
    // The object made for node `index` of the model; absent for nodes outside its scene and
    // before it is built.
    Ref<Transform> Node(int index) const;
    const std::vector<Ref<Transform>>& Nodes() const { return nodes; }

    void Awake() override;
    void Reflect(FieldVisitor& v) override;
    void CheckConfiguration(ConfigurationCheck& check) const override;

private:
    void Build();
    void BuildNode(int index, Transform& parent);

    Ref<Engine::Model> model;
    Ref<Transform> root;
    std::vector<Ref<Transform>> nodes;
};

}  // namespace Engine
