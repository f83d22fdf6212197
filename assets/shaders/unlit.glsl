// A solid surface that takes no light: lava, flames, bolts.
#pragma name Unlit

#include "shaders/include/flat.glsl"

#ifdef FRAGMENT
void main()
{
    oColor = Fogged(SurfaceColor());
}
#endif
