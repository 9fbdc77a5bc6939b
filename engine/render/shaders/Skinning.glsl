// Shared by the model shaders: where a vertex of a rigid or skinned mesh goes. SKINNED, defined
// in front of this file, picks the kind at compile time: software rasterisers run both sides of
// a branch, and every rigid vertex would pay for the four joint lookups.
#ifdef SKINNED
// Matches Model::MAX_SKIN_JOINTS.
uniform mat4 uJoints[48];
mat4 Placement(vec4 joints, vec4 weights) {
    return weights.x * uJoints[int(joints.x)] + weights.y * uJoints[int(joints.y)] +
           weights.z * uJoints[int(joints.z)] + weights.w * uJoints[int(joints.w)];
}
vec3 PlacedNormal(mat4 placement, vec3 normal) { return mat3(placement) * normal; }
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
mat4 Placement(vec4 joints, vec4 weights) { return uModel; }
vec3 PlacedNormal(mat4 placement, vec3 normal) { return uNormalMatrix * normal; }
#endif
