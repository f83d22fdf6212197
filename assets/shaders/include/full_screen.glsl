// A pass over a whole picture, which arrives as "_MainTex".
#pragma depth_test off
#pragma depth_write off
#pragma two_sided on

#ifdef VERTEX

out vec2 vUV;

// One triangle that covers the screen.
void main()
{
    vUV = vec2(gl_VertexID & 2, (gl_VertexID << 1) & 2);
    gl_Position = vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
}

#else

uniform sampler2D _MainTex;
uniform vec2 uPixel;  // the size of one, in texture coordinates

in vec2 vUV;
layout(location = 0) out vec4 oColor;

vec3 Picture(vec2 pixelsAway)
{
    return textureLod(_MainTex, vUV + pixelsAway * uPixel, 0.0).rgb;
}

#endif
