// From the bottom of the screen (0) to its top (1).
in float vHeight;
uniform vec3 uSkyBottom;
uniform vec3 uSkyTop;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uSkyBottom, uSkyTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
