// Particles, trails and lines. They fade away in fog, which suits additive blending as well as the plain kind.
#pragma name Particle
#pragma queue 3000
#pragma blend Alpha
#pragma depth_write off
#pragma two_sided on
#pragma property _Intensity 1

#define ALWAYS_TEXTURED
#include "shaders/include/flat.glsl"

#ifdef FRAGMENT
uniform float _Intensity;

void main()
{
    vec4 color = SurfaceColor();
    oColor = vec4(color.rgb * _Intensity, color.a * vClearness);
}
#endif
