// A mesh of a model: rigid under uModel, or skinned, each vertex moved by up to four joints.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uSkinned;
// Matches Model::MAX_SKIN_JOINTS.
uniform mat4 uJoints[48];
out vec3 vNormal;
out vec3 vViewPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world;
    vec3 normal;
    if (uSkinned == 1) {
        mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                    aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
        world = skin * vec4(aPosition, 1.0);
        normal = mat3(skin) * aNormal;
    } else {
        world = uModel * vec4(aPosition, 1.0);
        normal = uNormalMatrix * aNormal;
    }
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vNormal = normal;
    vViewPosition = view.xyz;
    vUv = aUv;
    vColor = aColor;
}
