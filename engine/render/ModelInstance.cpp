#include "engine/render/ModelInstance.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "engine/render/ModelMeshRenderer.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_TYPE(Engine::ModelInstance);

namespace Engine {

namespace {

// Object names may not hold "/", which separates the parts of a path.
std::string ObjectName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace

Ref<Transform> ModelInstance::Node(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return {};
    return nodes[static_cast<std::size_t>(index)];
}

void ModelInstance::Awake() {
    if (!root && Model) Build();
}

void ModelInstance::Build() {
    const Engine::Model& model = *Model;
    World& world = GetWorld();
    Transform& top = world.CreateObject(ObjectName(model.GetName()), &GetTransform())->GetTransform();
    top.GetSceneObject().SetLayer(GetSceneObject().Layer());
    root = &top;
    nodes.assign(model.Nodes.size(), {});
    for (const int index : model.Roots) BuildNode(index, top);
    for (std::size_t i = 0; i < model.Nodes.size(); ++i) {
        const Engine::Model::Node& node = model.Nodes[i];
        Transform* placed = nodes[i].TryGet();
        if (node.Mesh < 0 || !placed) continue;
        Ref<ModelMeshRenderer> renderer = placed->GetSceneObject().AddComponent<ModelMeshRenderer>();
        renderer->Model = Model;
        renderer->Mesh = node.Mesh;
        if (node.Skin < 0 || !model.Meshes[static_cast<std::size_t>(node.Mesh)].Skinned) continue;
        renderer->Skin = node.Skin;
        for (const int joint : model.Skins[static_cast<std::size_t>(node.Skin)].Joints)
            renderer->Joints.push_back(nodes[static_cast<std::size_t>(joint)]);
    }
}

void ModelInstance::BuildNode(int index, Transform& parent) {
    const Engine::Model::Node& node = Model->Nodes[static_cast<std::size_t>(index)];
    Transform& placed = GetWorld().CreateObject(ObjectName(node.Name), &parent)->GetTransform();
    placed.GetSceneObject().SetLayer(GetSceneObject().Layer());
    placed.SetLocalPosition(node.Rest.Translation);
    placed.SetLocalRotation(node.Rest.Rotation);
    placed.SetLocalScale(node.Rest.Scale);
    nodes[static_cast<std::size_t>(index)] = &placed;
    for (const int child : node.Children) BuildNode(child, placed);
}

void ModelInstance::Reflect(FieldVisitor& v) {
    v.Field("model", Model);
    // Written so that a copy of a built instance finds its copied objects.
    v.Field("root", root);
    v.Field("nodes", nodes);
}

void ModelInstance::CheckConfiguration(ConfigurationCheck& check) const { check.Require(Model, "model"); }

}  // namespace Engine
