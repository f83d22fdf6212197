#pragma once

#include "engine/core/enum_names.h"

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash,
};
// clang-format on

ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, Flash)

/// Maps progress in [0, 1] to eased progress: exactly 0 at the start and 1 at the end, and possibly beyond them in
/// between. Flash is the exception: it runs in straight lines up to 1 and back to 0, `flashes` runs in all, so with an
/// even count it ends where it began; a count below 1 counts as 1. Other eases ignore it.
float Evaluate(Ease ease, float t, int flashes = 1);

}  // namespace engine
