// Built-in meshes into the shadow map, their corners already in world space: depth only.
layout(location = 0) in vec3 aPosition;
uniform mat4 uShadowMatrix;
void main() {
    gl_Position = uShadowMatrix * vec4(aPosition, 1.0);
}
