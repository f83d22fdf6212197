// The game's look: vertex colours under two crisp bands of sunlight, a three-colour ambient, hard shadows that deepen
// a colour instead of greying it, a rim and a glint. Whatever varies slowly is worked out for each vertex.
#pragma name Toon
#pragma lit on
#pragma keywords HAS_MainTex HAS_Ramp
#pragma property _Color 1 1 1 1
#pragma property _MainTexTiling 1 1 0 0
// Covers the surface by its alpha: hit flashes and highlights.
#pragma property _OverlayColor 0 0 0 0
// Lights the silhouette by its alpha, over the outer "_RimFade" of the surface's turn away from the eye.
#pragma property _RimColor 0 0 0 0
#pragma property _RimFade 0.6
// The strength of the glint.
#pragma property _Gloss 0
// Added to the light, for what glows.
#pragma property _Emission 0 0 0 0

#include "shaders/include/common.glsl"

uniform vec3 uToLight;
uniform vec3 uLightColor;

#ifdef VERTEX

uniform vec3 uAmbient[3];  // ground, equator, sky
uniform mat4 uWorldToShadow;
uniform float uShadowTexel;  // in world units
uniform vec4 _Color;
uniform vec4 _MainTexTiling;
uniform vec4 _Emission;

out vec4 vColor;
out vec4 vAmbient;  // squared; and the clearness of the air
out vec3 vAngles;   // the cosines of the normal to the light, to the eye, and to halfway between them
out vec3 vShadow;
out vec2 vUV;

void main()
{
    mat3x4 toWorld = ToWorld();
    vec3 position = WorldPosition(toWorld);
    vec3 normal = WorldNormal(toWorld);
    vec3 toEye = normalize(uCameraPosition - position);
    gl_Position = uWorldToClip * vec4(position, 1.0);

    vec3 ambient = mix(uAmbient[1], normal.y > 0.0 ? uAmbient[2] : uAmbient[0], abs(normal.y)) + _Emission.rgb;
    vColor = aColor * _Color;
    vAmbient = vec4(ambient * ambient, Clearness(gl_Position));
    vAngles = vec3(dot(normal, uToLight), dot(normal, toEye), dot(normal, normalize(toEye + uToLight)));
    vUV = aUV * _MainTexTiling.xy + _MainTexTiling.zw;
    // Looking the shadow up a little off the surface keeps a face from shading itself.
    vShadow = (uWorldToShadow * vec4(position + normal * (1.5 * uShadowTexel), 1.0)).xyz;
}

#else

uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform sampler2D _MainTex;
uniform sampler2D _Ramp;
uniform vec4 _OverlayColor;
uniform vec4 _RimColor;
uniform float _RimFade;
uniform float _Gloss;

in vec4 vColor;
in vec4 vAmbient;
in vec3 vAngles;
in vec3 vShadow;
in vec2 vUV;

// A step from 0 to 1 round `edge`, just soft enough not to look jagged.
float Band(float edge, float value, float sharpness)
{
    return clamp((value - edge) * sharpness + 0.5, 0.0, 1.0);
}

float Sunlight(float facing)
{
#ifdef HAS_Ramp
    float sun = texture(_Ramp, vec2(facing * 0.5 + 0.5, 0.5)).r;
#else
    // The slope within the bands keeps neighbouring facets apart.
    float sun = 0.5 * Band(0.1, facing, 12.0) + 0.3 * Band(0.5, facing, 12.0) + 0.22 * max(facing, 0.0);
#endif
#ifdef SHADOWS
    sun *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
#endif
    return sun;
}

void main()
{
    vec4 surface = vColor;
#ifdef HAS_MainTex
    surface *= texture(_MainTex, vUV);
#endif
    float sun = Sunlight(vAngles.x);

    // Lights add up as squares, which is close to adding them in linear space.
    vec3 color = surface.rgb * sqrt(vAmbient.rgb + uLightColor * uLightColor * sun);
    color *= mix(vec3(1.0), surface.rgb * 0.6 + 0.5, 0.4 * max(1.0 - sun, 0.0));
    color += uLightColor * (_Gloss * sun * Band(0.965, vAngles.z, 40.0));

    float rim = clamp((_RimFade - vAngles.y) / max(_RimFade, 0.001) * 1.6, 0.0, 1.0);
    color += _RimColor.rgb * (_RimColor.a * rim * rim);
    color = mix(color, _OverlayColor.rgb, min(_OverlayColor.a, 1.0));
    oColor = vec4(mix(uFogColor, color, vAmbient.a), surface.a);
}

#endif
