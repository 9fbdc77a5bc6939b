// Shared by the lit shaders: how much of the directional light reaches a point, from the
// shadow map the light's pass drew.
uniform int uShadows;  // 0 none, 1 hard, 2 soft (the four texels around the point averaged)
uniform sampler2D uShadowMap;
float LightVisibility(vec4 shadowPosition) {
    if (uShadows == 0) return 1.0;
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // A little bias keeps lit surfaces from shadowing themselves.
    float depth = p.z - 0.002;
    if (uShadows == 1) return depth > texture(uShadowMap, p.xy).r ? 0.0 : 1.0;
    // Four taps half a texel apart land on four texels: five steps from shade to light, at a
    // fill cost the software rasterisers of low-end machines can bear.
    vec2 spread = 0.5 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += depth > texture(uShadowMap, p.xy + vec2(-spread.x, -spread.y)).r ? 0.0 : 1.0;
    lit += depth > texture(uShadowMap, p.xy + vec2(spread.x, -spread.y)).r ? 0.0 : 1.0;
    lit += depth > texture(uShadowMap, p.xy + vec2(-spread.x, spread.y)).r ? 0.0 : 1.0;
    lit += depth > texture(uShadowMap, p.xy + vec2(spread.x, spread.y)).r ? 0.0 : 1.0;
    return lit * 0.25;
}
