// Shared by the lit and the unlit world shaders. FOG_MODE, defined in front of this file, is
// compiled in rather than read from a uniform: software rasterisers run every side of a branch.
// 0 none, 1 linear, 2 exponential, 3 exponential squared.
uniform vec3 uFogColor;
uniform vec3 uFog;  // linear: the visible share's change per unit and its value at the eye; else density
vec3 ApplyFog(vec3 color, float distance) {
#if FOG_MODE == 1
    float visible = clamp(uFog.x * distance + uFog.y, 0.0, 1.0);
#elif FOG_MODE == 2
    float visible = exp(-uFog.x * distance);
#elif FOG_MODE == 3
    float visible = exp(-(uFog.x * distance) * (uFog.x * distance));
#else
    float visible = 1.0;
#endif
    return mix(uFogColor, color, visible);
}
