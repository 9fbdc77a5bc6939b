// Follows Skinning.glsl. A model mesh into the shadow map: depth only.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uShadowMatrix;
void main() {
    gl_Position = uShadowMatrix * (Placement(aJoints, aWeights) * vec4(aPosition, 1.0));
}
