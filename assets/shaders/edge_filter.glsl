// Anti-aliasing for devices on which multisampling is dear. Where the brightness steps, it blurs a little along the step.
#pragma name EdgeFilter

#include "shaders/include/full_screen.glsl"

#ifdef FRAGMENT

float BrightnessAt(ivec2 pixel)
{
    return dot(texelFetch(_MainTex, clamp(pixel, ivec2(0), textureSize(_MainTex, 0) - 1), 0).rgb, vec3(0.35, 0.5, 0.15));
}

void main()
{
    ivec2 here = ivec2(gl_FragCoord.xy);
    float rising = BrightnessAt(here + ivec2(1, 1)) - BrightnessAt(here - ivec2(1, 1));
    float falling = BrightnessAt(here + ivec2(1, -1)) - BrightnessAt(here - ivec2(1, -1));
    vec2 along = vec2(falling - rising, falling + rising);
    // A faint step shortens the reach, and so leaves smooth surfaces sharp.
    along *= 0.6 / max(length(along), 0.08);
    oColor = vec4((Picture(along) + Picture(-along)) * 0.5, 1.0);
}

#endif
