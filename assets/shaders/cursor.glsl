// The areas, outlines and sprites of ability cursors.
#pragma name Cursor
#pragma keywords HATCHED SPRITE

#include "shaders/include/ground_mark.glsl"

#ifdef FRAGMENT

uniform sampler2D _MainTex;

void main()
{
    oColor = vColor;
#ifdef SPRITE
    oColor *= texture(_MainTex, vUV);
#endif
#ifdef HATCHED
    // Warning stripes that drift over the ground.
    float across = (vWorld.x + vWorld.z) * 1.4 - uTime * 0.8;
    float stripe = clamp((abs(fract(across) - 0.5) - 0.25) / fwidth(across) + 0.5, 0.0, 1.0);
    oColor.a *= mix(0.72, 1.0, stripe);
#endif
}

#endif
