// Shared by the lit shaders: how much of the directional light reaches a point, from the
// shadow map the light's pass drew.
uniform int uShadows;  // 0 none, 1 on
// The map compares for us: hard shadows take the nearest texel's verdict, soft ones the four
// texels around the point weighted by distance, so an edge fades over a texel in one fetch.
uniform sampler2DShadow uShadowMap;
float LightVisibility(vec4 shadowPosition) {
    if (uShadows == 0) return 1.0;
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // A little bias keeps lit surfaces from shadowing themselves.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}
