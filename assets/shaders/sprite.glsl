// Sprites, and any other see-through surface that takes no light.
#pragma name Sprite
#pragma queue 3000
#pragma blend Alpha
#pragma depth_write off
#pragma two_sided on

// The renderer supplies the texture, not the material.
#define ALWAYS_TEXTURED
#include "shaders/include/flat.glsl"

#ifdef FRAGMENT
void main()
{
    oColor = Fogged(SurfaceColor());
}
#endif
