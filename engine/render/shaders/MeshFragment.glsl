// Follows Fog.glsl and Shadow.glsl.
in vec3 vNormal;
in vec3 vViewPosition;
in float vHeight;
in vec4 vColorA;
in vec4 vColorB;
in vec3 vShadowPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform mat4 uView;
out vec4 fragColor;
void main() {
    // Unlit backdrops, compiled apart for the same reason as the gloss below.
#ifdef GRADIENT
    fragColor = mix(vColorB, vColorA, clamp(vHeight, 0.0, 1.0));
#else
    vec3 normal = normalize(vNormal);
    float visibility = LightVisibility(vShadowPosition);
    float diffuse = max(dot(normal, -uLightDirection), 0.0) * visibility;
    vec3 color = vColorA.rgb * (uAmbient + uLightColor * diffuse) + vColorB.rgb;
    float alpha = vColorA.a;
    // Glossy surfaces: a sharp highlight where the face mirrors the light to the eye and a bright
    // rim where it turns edge-on, both also making see-through glass less clear there.
    // Compiled into a program of its own: software rasterisers run both sides of a branch, and
    // every matte pixel would pay for it.
#ifdef GLOSSY
    {
        // The view's rotation has no scale, so its transpose turns view directions into the world's.
        vec3 toEye = normalize(transpose(mat3(uView)) * -vViewPosition);
        // The 32nd power by squaring, and the cube by products: cheap on software rasterisers.
        float mirror = max(dot(normal, normalize(toEye - uLightDirection)), 0.0);
        mirror *= mirror;
        mirror *= mirror;
        mirror *= mirror;
        mirror *= mirror;
        mirror *= mirror * visibility;
        float edge = 1.0 - abs(dot(normal, toEye));
        float rim = edge * edge * edge * 0.6;
        color += (uLightColor * mirror + vec3(rim)) * vColorB.a;
        alpha = min(alpha + (mirror + rim) * vColorB.a, 1.0);
    }
#endif
    fragColor = vec4(ApplyFog(color, length(vViewPosition)), alpha);
#endif
}
