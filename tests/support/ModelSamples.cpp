/*
 * Builds a small skinned model in code, with one mesh, two joints and two clips. The pieces refer
 * to each other by index: vertices to entries of the skin's joint list, the skin and the channels
 * to nodes, and the mesh's node to mesh 0 and skin 0. Reordering one list therefore means changing
 * the numbers that point into it.
 */
#include "support/ModelSamples.h"

#include "engine/core/Quaternion.h"

namespace Testing {

namespace {

Engine::Vector4 AsVector(Engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

std::unique_ptr<Engine::Model> BendingColumn() {
    auto model = std::make_unique<Engine::Model>("Column");
    Engine::Model::Mesh mesh;
    mesh.Name = "Column";
    mesh.Skinned = true;
    mesh.HighestJoint = 1;
    // Rows lie at y = 0, 1 and 2 with two vertices each, so a vertex has index 2 * row, plus 1 on
    // the right. Only row 2 follows joint 1, which makes the upper quad the part that bends.
    for (int row = 0; row < 3; ++row)
        for (const float x : {-0.2f, 0.2f}) {
            Engine::Model::Vertex vertex;
            vertex.Position = {x, static_cast<float>(row), 0};
            vertex.Normal = {0, 0, -1};
            vertex.Joints[0] = row == 2 ? 1 : 0;
            vertex.Weights[0] = 1.0f;
            mesh.Vertices.push_back(vertex);
        }
    // Two triangles for the lower quad (vertices 0 to 3), then two for the upper one (2 to 5),
    // sharing the middle row.
    mesh.Indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    mesh.Parts.push_back({0, static_cast<std::uint32_t>(mesh.Indices.size()), 0});
    mesh.Center = {0, 1, 0};
    // The farthest corner is sqrt(0.2² + 1²), about 1.02, from the centre. The tip turns about
    // that same point, so the radius holds for the bent poses too.
    mesh.BoundingRadius = 1.1f;
    model->Meshes.push_back(mesh);

    Engine::Model::Surface glow;
    glow.BaseColor = Engine::Color::Black();
    glow.Emission = Engine::Color::White();
    glow.DoubleSided = true;
    model->Surfaces.push_back(glow);

    model->Nodes.resize(3);
    model->Nodes[0].Name = "Root";
    model->Nodes[0].Children = {1};
    model->Nodes[1].Name = "Tip";
    model->Nodes[1].Parent = 0;
    model->Nodes[1].Rest.Translation = {0, 1, 0};
    model->Nodes[2].Name = "Column";
    model->Nodes[2].Mesh = 0;
    model->Nodes[2].Skin = 0;
    model->Roots = {0, 2};
    // The second matrix undoes the tip's rest translation of one unit up, so the mesh keeps its
    // shape at rest. Matrices follow the order of the joint list.
    model->Skins.push_back({"Rig", {0, 1}, {Engine::Matrix4x4::Identity(), Engine::Matrix4x4::Translate({0, -1, 0})}});

    Engine::AnimationClip idle;
    idle.Name = "Idle";
    idle.Channels.push_back(
        {1,
         Engine::AnimationClip::Path::Rotation,
         Engine::AnimationClip::Interpolation::Linear,
         {0, 1, 2},
         {AsVector(Engine::Quaternion::Identity()), AsVector(Engine::Quaternion::AngleAxis(90, {0, 0, 1})),
          AsVector(Engine::Quaternion::Identity())}});
    idle.UpdateLength();
    model->Clips.push_back(idle);
    Engine::AnimationClip run;
    run.Name = "Run";
    run.Channels.push_back({1,
                            Engine::AnimationClip::Path::Rotation,
                            Engine::AnimationClip::Interpolation::Step,
                            {0},
                            {AsVector(Engine::Quaternion::AngleAxis(-90, {0, 0, 1}))}});
    run.UpdateLength();
    model->Clips.push_back(run);
    return model;
}

}  // namespace Testing
