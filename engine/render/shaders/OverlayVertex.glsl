layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShading;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out float vShading;
out vec4 vShape;
void main() {
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
    vShading = aShading;
    vShape = aShape;
}
