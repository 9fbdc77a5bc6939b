#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class Transform;

// Draws one mesh of a model on the object's transform, with the model's surfaces; a material
// in a slot tints the submesh of that index by its "_BaseColor". A skinned mesh follows its
// joints instead: each vertex moves with the joints it is weighted to, and the object's own
// transform does not count. ModelInstance sets these up for every node with a mesh.
//
// In content: {"type": "ModelMeshRenderer", "model": "models/Coin.glb", "mesh": 0}
class ModelMeshRenderer final : public Renderer {
public:
    Ref<Engine::Model> Model;
    // Into the model's meshes.
    int Mesh = 0;
    // The transforms of the skin's joints, in the skin's order; none for a rigid mesh.
    std::vector<Ref<Transform>> Joints;
    // Into the model's skins; -1 for a rigid mesh.
    int Skin = -1;

    // Null while the model is missing or the index lies outside its meshes.
    const Engine::Model::Mesh* MeshData() const;
    // One matrix per joint, from the model's space at the bind pose to the world now (the
    // joint's world matrix times its inverse bind matrix); a joint whose object is gone takes
    // the renderer's own placement. Resizes `matrices`.
    void JointMatrices(std::vector<Matrix4x4>& matrices) const;

    void Reflect(FieldVisitor& v) override;
    void CheckConfiguration(ConfigurationCheck& check) const override;
};

}  // namespace Engine
