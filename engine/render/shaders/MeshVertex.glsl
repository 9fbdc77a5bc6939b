layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aHeight;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColorA;
layout(location = 11) in vec4 aColorB;
uniform mat4 uView;
uniform mat4 uProjection;
// From the world to the shadow map: texture coordinates and the depth to compare.
uniform mat4 uShadowLookup;
out vec3 vNormal;
out vec3 vViewPosition;
out float vHeight;
out vec4 vColorA;
out vec4 vColorB;
out vec3 vShadowPosition;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vViewPosition = view.xyz;
    vHeight = aHeight;
    vColorA = aColorA;
    vColorB = aColorB;
    vShadowPosition = (uShadowLookup * world).xyz;  // an orthographic map: w stays 1
}
