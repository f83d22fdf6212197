// UI and text. One shader draws plain colour, sprites and distance-field glyphs, so that they share a draw call.
#pragma name UI
#pragma queue 4000
#pragma blend Alpha
#pragma depth_test off
#pragma depth_write off
#pragma two_sided on
#pragma property _Color 1 1 1 1

#include "shaders/include/common.glsl"

#ifdef VERTEX

uniform vec4 _Color;

out vec2 vUV;
flat out vec4 vColor;
flat out vec3 vShape;

void main()
{
    gl_Position = ClipPosition();
    vUV = aUV;
    vColor = aColor * _Color;
    vShape = aCustom.xyz;
}

#else

uniform sampler2D _MainTex;
uniform sampler2D _Glyphs;

in vec2 vUV;
flat in vec4 vColor;
flat in vec3 vShape;  // the kind (0 plain, 1 sprite, 2 glyph), then a glyph's edge and blur

float GlyphCoverage(float edge, float blur)
{
    float field = textureLod(_Glyphs, vUV, 0.0).r;
    // A pixel wide at any size, but never so wide that it reaches the field's border and shows the quad.
    float ramp = clamp(length(vec2(dFdx(field), dFdy(field))) + 2.0 * blur, 0.001, 2.0 * edge);
    return clamp((field - edge) / ramp + 0.5, 0.0, 1.0);
}

// The sharper axis picks the mip level, or the squeezed middle of a sliced sprite would be blurred beside its corners.
vec4 SpriteColor()
{
    vec2 texel = vUV * vec2(textureSize(_MainTex, 0));
    vec2 across = dFdx(texel), up = dFdy(texel);
    return textureLod(_MainTex, vUV, 0.5 * log2(max(min(dot(across, across), dot(up, up)), 1.0)) - 0.3);
}

void main()
{
    oColor = vColor;
    if (vShape.x > 1.5)
        oColor.a *= GlyphCoverage(vShape.y, vShape.z);
    else if (vShape.x > 0.5)
        oColor *= SpriteColor();
}

#endif
