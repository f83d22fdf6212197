// An unlit surface: texture times vertex colour times "_Color", in fog.
#pragma keywords HAS_MainTex
#pragma property _Color 1 1 1 1
#pragma property _MainTexTiling 1 1 0 0

#include "shaders/include/common.glsl"

#ifdef VERTEX

uniform vec4 _Color;
uniform vec4 _MainTexTiling;

out vec2 vUV;
out vec4 vColor;
out float vClearness;

void main()
{
    gl_Position = ClipPosition();
    vUV = aUV * _MainTexTiling.xy + _MainTexTiling.zw;
    vColor = aColor * _Color;
    vClearness = Clearness(gl_Position);
}

#else

uniform sampler2D _MainTex;

in vec2 vUV;
in vec4 vColor;
in float vClearness;

vec4 SurfaceColor()
{
#if defined(HAS_MainTex) || defined(ALWAYS_TEXTURED)
    return texture(_MainTex, vUV) * vColor;
#else
    return vColor;
#endif
}

vec4 Fogged(vec4 color)
{
    return vec4(mix(uFogColor, color.rgb, vClearness), color.a);
}

#endif
