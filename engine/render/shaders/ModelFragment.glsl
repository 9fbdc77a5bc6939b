// Follows Fog.glsl and Shadow.glsl. Lambert under the directional light plus ambient, with emission.
in vec3 vNormal;
in vec3 vViewPosition;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadowPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 albedo = uBaseColor * vColor * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0) * LightVisibility(vShadowPosition);
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(ApplyFog(color, length(vViewPosition)), albedo.a);
}
