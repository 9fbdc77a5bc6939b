// Follows Fog.glsl and Shadow.glsl.
in vec3 vNormal;
in vec3 vViewPosition;
in float vHeight;
in vec4 vColorA;
in vec4 vColorB;
in vec3 vShadowPosition;
uniform int uGradient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    if (uGradient == 1) {
        fragColor = mix(vColorB, vColorA, clamp(vHeight, 0.0, 1.0));
        return;
    }
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0) * LightVisibility(vShadowPosition);
    vec3 color = vColorA.rgb * (uAmbient + uLightColor * diffuse) + vColorB.rgb;
    fragColor = vec4(ApplyFog(color, length(vViewPosition)), vColorA.a);
}
