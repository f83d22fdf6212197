#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests never open a window or make a sound, and the driver offers no more than a phone's would.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
