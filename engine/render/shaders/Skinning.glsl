// Shared by the model shaders: where a vertex of a rigid or skinned mesh goes.
uniform mat4 uModel;
uniform int uSkinned;
// Matches Model::MAX_SKIN_JOINTS.
uniform mat4 uJoints[48];
mat4 Placement(vec4 joints, vec4 weights) {
    if (uSkinned == 0) return uModel;
    return weights.x * uJoints[int(joints.x)] + weights.y * uJoints[int(joints.y)] +
           weights.z * uJoints[int(joints.z)] + weights.w * uJoints[int(joints.w)];
}
