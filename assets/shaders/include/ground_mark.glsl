// A see-through mark that lies on the ground itself. It is pulled a little towards the camera, so that it does not
// flicker with the ground and still hides behind what stands on it.
#pragma queue 3000
#pragma blend Alpha
#pragma depth_write off
#pragma two_sided on
#pragma property _Color 1 1 1 1

#include "shaders/include/common.glsl"

#ifdef VERTEX

uniform vec4 _Color;

out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;

void main()
{
    vWorld = WorldPosition(ToWorld());
    gl_Position = uWorldToClip * vec4(vWorld + normalize(uCameraPosition - vWorld) * 0.08, 1.0);
    vUV = aUV;
    vColor = aColor * _Color;
}

#else

in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;

#endif
