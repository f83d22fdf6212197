// Tint, hue, contrast, brightness and saturation; and by keyword a masked blur, sharpening and a vignette.
#pragma name ColorGrading
#pragma keywords BLUR SHARPEN VIGNETTE

#include "shaders/include/full_screen.glsl"

#ifdef FRAGMENT

uniform vec4 _Color;
uniform float _HueCos;
uniform float _HueSin;
uniform vec4 _HueVector;
uniform float _Contrast;
uniform float _Brightness;  // 0.5 changes nothing
uniform float _Saturation;
uniform float _CentralFactor;
uniform float _SideFactor;
uniform float _Blur;
uniform sampler2D _MaskTex;
uniform vec4 _VignetteColor;
uniform float _VignetteAmount;    // the distance from the centre at which the vignette is full; a corner is at 1
uniform float _VignetteSoftness;  // the distance at which it begins

const vec3 GreyAxis = vec3(0.57735);

vec3 SumOfFour(vec2 arm)
{
    vec2 across = vec2(-arm.y, arm.x);
    return Picture(arm) + Picture(-arm) + Picture(across) + Picture(-across);
}

void main()
{
    vec3 color = Picture(vec2(0.0));
#ifdef SHARPEN
    color = color * _CentralFactor - SumOfFour(vec2(1.0, 0.0)) * _SideFactor;
#endif
#ifdef BLUR
    vec3 blurred = (SumOfFour(vec2(1.5, 1.5) * _Blur) + SumOfFour(vec2(4.0, 0.0) * _Blur)) / 8.0;
    color = mix(color, blurred, texture(_MaskTex, vUV).r);
#endif

    color = color * _HueCos + cross(GreyAxis, color) * _HueSin + _HueVector.rgb * dot(GreyAxis, color);
    color = (color - 0.5) * _Contrast + _Brightness;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, _Saturation) * _Color.rgb;

#ifdef VIGNETTE
    float away = length(vUV - 0.5) * 1.41421;
    float cover = smoothstep(min(_VignetteSoftness, _VignetteAmount - 0.0001), _VignetteAmount, away);
    color = mix(color, _VignetteColor.rgb, cover * _VignetteColor.a);
#endif
    oColor = vec4(color, 1.0);
}

#endif
