// Cuts the round-ended tiles of a TiledCircleCursor out of its band.
#pragma name CursorTiles
#pragma property _Softness 0

#include "shaders/include/ground_mark.glsl"

#ifdef FRAGMENT

uniform float _Softness;  // the share of a tile's half width over which it fades

void main()
{
    float fromMiddle = length(vUV * 2.0 - 1.0);
    float cover = 1.0 - smoothstep(1.0 - max(_Softness, fwidth(fromMiddle)), 1.0, fromMiddle);
    oColor = vec4(vColor.rgb, vColor.a * cover);
}

#endif
