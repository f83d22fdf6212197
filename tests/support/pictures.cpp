/*
 * Sets up an offscreen window with automatic drawing turned off, captures a bitmap when asked, and
 * answers questions about its colours by fraction, world point or share of pixels.
 */
#include "support/pictures.h"

#include "engine/core/error.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace support {

using namespace engine;

Color Pictures::Picture::ColorAt(float x, float y) const
{
    // At 1 the product is the full width, one past the last column, so it is held back: in 128
    // pixels, 0.5 reads column 64 and 1 reads 127.
    return At(std::min(FloorToInt(x * Width()), Width() - 1), std::min(FloorToInt(y * Height()), Height() - 1))
        .ToColor();
}

Color Pictures::Picture::ColorAt(Vector3 point) const
{
    const Camera* camera = Camera::Main();
    if (!camera)
        Fail("there is no camera to look through");
    // The result is not clamped, so the point has to be in view.
    const Vector3 place = camera->WorldToScreen(point);
    return At(FloorToInt(place.x), FloorToInt(place.y)).ToColor();
}

float Pictures::Picture::ShareOf(Color color, float tolerance) const
{
    const auto count = std::ranges::count_if(Pixels(), [&](Pixel pixel) {
        const Color gap = pixel.ToColor() - color;
        // The channel that is furthest off decides; alpha is ignored.
        return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b)}) <= tolerance;
    });
    return static_cast<float>(count) / static_cast<float>(Pixels().size());
}

Pictures::Pictures(Vector2Int size)
{
    Screen::SetResolution(size.x, size.y);
    Window::Open({.Offscreen = true});
    Graphics::SetDrawsEveryFrame(false);
    Graphics::Quality() = {};  // the best picture, whatever the device
}

Pictures::Picture Pictures::Take()
{
    Picture picture{Graphics::Capture()};
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (const char* folder = std::getenv("GRIDHOLD_PICTURES"); folder && test) {
        std::string name = fmt::format("{}.{}.{}.png", test->test_suite_name(), test->name(), ++_takenCount);
        // Parameterised tests have slashes in their names, which would be read as folders.
        std::ranges::replace(name, '/', '_');
        picture.SavePng(std::filesystem::path(folder) / name);
    }
    return picture;
}

}  // namespace support
