// Shared by the lit shaders: how much of the directional light reaches a point, from the
// shadow map the light's pass drew.
uniform int uShadows;  // 0 none, 1 on
// The map compares for us: hard shadows take the nearest texel's verdict, soft ones the four
// texels around the point weighted by distance, so an edge fades over a texel in one fetch. Its
// outermost texels stay at the far plane, so points beyond its sides read them and stay lit.
uniform sampler2DShadow uShadowMap;
float LightVisibility(vec3 shadowPosition) {
    if (uShadows == 0) return 1.0;
    return texture(uShadowMap, shadowPosition);
}
