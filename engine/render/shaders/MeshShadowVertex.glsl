// Built-in meshes into the shadow map, one instance per placement: depth only.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uShadowMatrix;
void main() {
    gl_Position = uShadowMatrix * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
