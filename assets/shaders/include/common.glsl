// What the engine gives every shader. A file is compiled twice, with VERTEX and with FRAGMENT defined.

uniform vec3 uCameraPosition;
uniform float uTime;  // seconds of game time
uniform vec3 uFogColor;

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aCustom;   // of a skinned mesh: the bones
layout(location = 5) in vec4 aCustom2;  // of a skinned mesh: their weights, the heaviest first

uniform mat4 uWorldToClip;
uniform vec4 uFog;  // the slope and start of linear fog, then the two exponential densities

#ifdef SKINNED
uniform vec4 uBones[3 * 64];  // the rows of the bones of every instance in the draw, one instance after the other
uniform int uBonesPerInstance;

mat3x4 Bone(float index)
{
    int row = 3 * (int(index) + gl_InstanceID * uBonesPerInstance);
    return mat3x4(uBones[row], uBones[row + 1], uBones[row + 2]);
}
#else
layout(location = 6) in mat3x4 aToWorld;
#endif

// Holds the rows of the placement, so a point goes on its left.
mat3x4 ToWorld()
{
#if defined(BLENDED_BONES)
    return Bone(aCustom.x) * aCustom2.x + Bone(aCustom.y) * aCustom2.y + Bone(aCustom.z) * aCustom2.z
        + Bone(aCustom.w) * aCustom2.w;
#elif defined(SKINNED)
    return Bone(aCustom.x);
#else
    return aToWorld;
#endif
}

vec3 WorldPosition(mat3x4 toWorld)
{
    return vec4(aPosition, 1.0) * toWorld;
}

// Through the cofactors, which keep a normal true under an uneven or mirroring scale.
vec3 WorldNormal(mat3x4 toWorld)
{
    vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
    vec3 yz = cross(y, z);
    vec3 normal = vec3(dot(yz, aNormal), dot(cross(z, x), aNormal), dot(cross(x, y), aNormal)) * sign(dot(x, yz));
    return normal * inversesqrt(max(dot(normal, normal), 1e-30));
}

vec4 ClipPosition()
{
    return uWorldToClip * vec4(WorldPosition(ToWorld()), 1.0);
}

// How much of a surface shows through the fog: 1 is all of it.
float Clearness(vec4 clipPosition)
{
    float depth = clipPosition.w;
    return clamp(depth * uFog.x + uFog.y, 0.0, 1.0) * exp(-depth * (uFog.z + depth * uFog.w));
}

#else

layout(location = 0) out vec4 oColor;

#endif
