in vec4 vColor;
in vec2 vUv;
// UiShading: 0 textured, 1 coverage in the texture's alpha, 2 the colour alone, 3 a rounded box.
in float vShading;
// A rounded box's half size, corner radius and edge (ring width > 0, blur width < 0).
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;

// Signed distance from the point to the rounded box centred at 0: negative inside.
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    // A screen pixel in the box's own units, taken before any branch: derivatives are only
    // defined where every pixel of a 2 x 2 block runs the same code.
    float pixel = length(fwidth(vUv)) * 0.7071;
    if (vShading > 2.5) {
        float d = roundedBox(vUv, vShape.xy, vShape.z);
        if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        // About one screen pixel of edge, or the blur's width.
        float edge = max(pixel, -vShape.w);
        fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d / edge, 0.0, 1.0));
        return;
    }
    vec4 texel = texture(uTexture, vUv);
    if (vShading > 1.5) fragColor = vColor;
    else if (vShading > 0.5) fragColor = vec4(vColor.rgb, vColor.a * texel.a);
    else fragColor = vColor * texel;
}
