// Shared by the lit and the unlit world shaders.
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFog;     // density, start, end
vec3 ApplyFog(vec3 color, float distance) {
    float visible = 1.0;
    if (uFogMode == 1) visible = clamp((uFog.z - distance) / max(uFog.z - uFog.y, 1e-5), 0.0, 1.0);
    else if (uFogMode == 2) visible = exp(-uFog.x * distance);
    else if (uFogMode == 3) visible = exp(-(uFog.x * distance) * (uFog.x * distance));
    return mix(uFogColor, color, visible);
}
