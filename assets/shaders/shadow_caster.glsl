// What the engine draws every caster with, into the shadow map.
#pragma name ShadowCaster
#pragma color_write off

#include "shaders/include/position_only.glsl"
