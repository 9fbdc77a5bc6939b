/*
 * Makes the scene objects that show a model, and makes them again when the model changes. Awake
 * and SetModel both lead to Build, which creates the top object, lets BuildNode walk down from
 * each root, and then adds the mesh renderers in a second pass. The nodes list has one entry per
 * model node, at the same index, and ties the two passes together.
 */
#include "engine/render/ModelInstance.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "engine/render/ModelMeshRenderer.h"

#include <algorithm>
#include <string>
#include <utility>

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
    if (!root && model) Build();
}

void ModelInstance::SetModel(Ref<Engine::Model> value) {
    model = std::move(value);
    // Before waking, the model is only stored; Awake builds it later.
    if (!IsAwake()) return;
    if (Transform* built = root.TryGet()) GetWorld().Destroy(Ref<SceneObject>(&built->GetSceneObject()));
    // The old objects last until the end of the frame, so the references are dropped here; with no
    // new model, nothing else would reset them.
    root = {};
    nodes.clear();
    if (model) Build();
}

void ModelInstance::Build() {
    const Engine::Model& shown = *model;
    World& world = GetWorld();
    Transform& top = world.CreateObject(ObjectName(shown.GetName()), &GetTransform())->GetTransform();
    top.GetSceneObject().SetLayer(GetSceneObject().Layer());
    root = &top;
    // Sized before the walk, since BuildNode writes its entry by index. Nodes the walk does not
    // reach keep an absent reference.
    nodes.assign(shown.Nodes.size(), {});
    for (const int index : shown.Roots) BuildNode(index, top);
    // A separate pass, because a skin's joints may come later in the list or in another branch:
    // every object must exist before joints are collected.
    for (std::size_t i = 0; i < shown.Nodes.size(); ++i) {
        const Engine::Model::Node& node = shown.Nodes[i];
        Transform* placed = nodes[i].TryGet();
        if (node.Mesh < 0 || !placed) continue;
        Ref<ModelMeshRenderer> renderer = placed->GetSceneObject().AddComponent<ModelMeshRenderer>();
        renderer->Model = model;
        renderer->Mesh = node.Mesh;
        // A rigid mesh stops here and keeps the renderer's defaults, Skin -1 and no joints.
        if (node.Skin < 0 || !shown.Meshes[static_cast<std::size_t>(node.Mesh)].Skinned) continue;
        renderer->Skin = node.Skin;
        // The skin's order is kept, absent joints included, because vertices name their joints by
        // position in this list.
        for (const int joint : shown.Skins[static_cast<std::size_t>(node.Skin)].Joints)
            renderer->Joints.push_back(nodes[static_cast<std::size_t>(joint)]);
    }
}

void ModelInstance::BuildNode(int index, Transform& parent) {
    const Engine::Model::Node& node = model->Nodes[static_cast<std::size_t>(index)];
    Transform& placed = GetWorld().CreateObject(ObjectName(node.Name), &parent)->GetTransform();
    placed.GetSceneObject().SetLayer(GetSceneObject().Layer());
    placed.SetLocalPosition(node.Rest.Translation);
    placed.SetLocalRotation(node.Rest.Rotation);
    placed.SetLocalScale(node.Rest.Scale);
    // Recorded under the model's own index, not in the order of the walk, so Node(index) and the
    // joint lookup in Build can use it directly.
    nodes[static_cast<std::size_t>(index)] = &placed;
    for (const int child : node.Children) BuildNode(child, placed);
}

void ModelInstance::Reflect(FieldVisitor& v) {
    v.Field("model", model);
    // Written so that a copy of a built instance finds its copied objects.
    v.Field("root", root);
    v.Field("nodes", nodes);
}

void ModelInstance::CheckConfiguration(ConfigurationCheck& check) const { check.Require(model, "model"); }

}  // namespace Engine
