// Follows Skinning.glsl. A mesh of a model: rigid under uModel, or skinned, each vertex moved
// by up to four joints.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uView;
uniform mat4 uProjection;
// From the world to the shadow map: texture coordinates and the depth to compare.
uniform mat4 uShadowLookup;
out vec3 vNormal;
out vec3 vViewPosition;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadowPosition;
void main() {
    mat4 placement = Placement(aJoints, aWeights);
    vec4 world = placement * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vNormal = PlacedNormal(placement, aNormal);
    vViewPosition = view.xyz;
    vUv = aUv;
    vColor = aColor;
    vShadowPosition = (uShadowLookup * world).xyz;  // an orthographic map: w stays 1
}
