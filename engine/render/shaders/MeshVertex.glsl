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
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vViewPosition;
// From the point to the eye in world space; the view's rotation has no scale, so its transpose
// turns view directions into the world's.
out vec3 vToEye;
out float vHeight;
out vec4 vColorA;
out vec4 vColorB;
out vec4 vShadowPosition;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vViewPosition = view.xyz;
    vToEye = transpose(mat3(uView)) * -view.xyz;
    vHeight = aHeight;
    vColorA = aColorA;
    vColorB = aColorB;
    vShadowPosition = uShadowMatrix * world;
}
