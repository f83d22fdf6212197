#pragma once

#include "engine/rendering/bitmap.h"

namespace support {

/// Gives the running engine offscreen graphics, and takes pictures on demand: frames themselves draw nothing.
///
///     support::Pictures pictures{{360, 640}};  // a member of the fixture, or a local of the test
///     EXPECT_TRUE(Near(pictures.Take().ColorAt(0.5f, 0.5f), Colors::Red, 0.02f));
///
/// With GRIDHOLD_PICTURES set to a folder, each picture is also saved there under its test's name.
class Pictures {
public:
    struct Picture : engine::Bitmap {
        /// `x` and `y` run from 0 to 1, from the bottom left.
        engine::Color ColorAt(float x, float y) const;
        /// Where the main camera shows a point of the world.
        engine::Color ColorAt(engine::Vector3 point) const;
        /// The share of the pixels that are within `tolerance` of the colour in each channel.
        float ShareOf(engine::Color color, float tolerance = 0.05f) const;
    };

    explicit Pictures(engine::Vector2Int size = {128, 128});

    /// Draws the scene as it now is. UI needs a frame first, to be laid out.
    Picture Take();

private:
    int _takenCount = 0;
};

}  // namespace support
