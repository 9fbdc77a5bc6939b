/*
 * Finds the mesh to draw and computes the matrices that carry a skinned mesh along with its
 * joints. Both look the model up at each call and check their indices, so a missing model or a bad
 * index leads to null or to a fallback matrix.
 */
#include "engine/render/ModelMeshRenderer.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

#include <string>

namespace Engine {

const Engine::Model::Mesh* ModelMeshRenderer::MeshData() const {
    const Engine::Model* model = Model.TryGet();
    if (!model || Mesh < 0 || static_cast<std::size_t>(Mesh) >= model->Meshes.size()) return nullptr;
    return &model->Meshes[static_cast<std::size_t>(Mesh)];
}

void ModelMeshRenderer::JointMatrices(std::vector<Matrix4x4>& matrices) const {
    const Engine::Model* model = Model.TryGet();
    // Stays null without a valid skin; every joint then takes the fallback below.
    const std::vector<Matrix4x4>* inverses = model && Skin >= 0 && static_cast<std::size_t>(Skin) < model->Skins.size()
                                                 ? &model->Skins[static_cast<std::size_t>(Skin)].InverseBindMatrices
                                                 : nullptr;
    const Matrix4x4 own = GetTransform().LocalToWorldMatrix();
    matrices.resize(Joints.size());
    for (std::size_t j = 0; j < Joints.size(); ++j) {
        const Transform* joint = Joints[j].TryGet();
        // The entry is filled rather than left out, so the matrices after it keep the positions
        // that vertex joint indices refer to.
        if (!joint || !inverses || j >= inverses->size()) {
            matrices[j] = own;
            continue;
        }
        // Applied right to left. With a joint bound at height 1, a vertex at 1.5 lies 0.5 above
        // it; if the joint is now at height 3 in the world, unrotated and unscaled, the vertex
        // lands at 3.5.
        matrices[j] = joint->LocalToWorldMatrix() * (*inverses)[j];
    }
}

void ModelMeshRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("model", Model);
    v.Field("mesh", Mesh);
    v.Field("skin", Skin);
    v.Field("joints", Joints);
}

void ModelMeshRenderer::CheckConfiguration(ConfigurationCheck& check) const {
    check.Require(Model, "model");
    if (!MeshData())
        check.Fail("mesh", "the model " + Model->GetName() + " has " + std::to_string(Model->Meshes.size()) +
                               " meshes, so there is no mesh " + std::to_string(Mesh));
}

}  // namespace Engine
