// Draws nothing, and writes "_Stencil" into the stencil buffer wherever it lies.
#pragma name StencilMask
#pragma stencil Write
#pragma color_write off
#pragma depth_write off
#pragma two_sided on
#pragma property _Stencil 1

#include "shaders/include/position_only.glsl"
