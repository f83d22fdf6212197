// The toon look as a ghost: what scenery turns into while it would hide a character. "_Color" holds its opacity.
#include "shaders/toon.glsl"

#pragma name SeeThrough
#pragma queue 2900
#pragma blend Alpha
