in vec4 vColor;
in vec2 vUv;
// UiShading: 0 textured, 1 coverage in the texture's alpha, 2 the colour alone.
in float vShading;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vShading > 1.5) fragColor = vColor;
    else if (vShading > 0.5) fragColor = vec4(vColor.rgb, vColor.a * texel.a);
    else fragColor = vColor * texel;
}
