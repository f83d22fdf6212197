// A shape without a colour, for the depth and stencil buffers.
#include "shaders/include/common.glsl"

void main()
{
#ifdef VERTEX
    gl_Position = ClipPosition();
#else
    oColor = vec4(0.0);
#endif
}
