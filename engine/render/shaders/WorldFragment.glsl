// Follows Fog.glsl.
in vec4 vColor;
in vec2 vUv;
in vec3 vViewPosition;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    fragColor = vec4(ApplyFog(color.rgb, length(vViewPosition)), color.a);
}
