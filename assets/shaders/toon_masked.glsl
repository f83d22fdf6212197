// The toon look, only where the stencil buffer holds "_Stencil".
#include "shaders/toon.glsl"

#pragma name ToonMasked
#pragma queue 2001
#pragma stencil Equal
#pragma property _Stencil 1
