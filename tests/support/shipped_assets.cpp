/*
 * Turns the macro GRIDHOLD_ASSETS, fixed at compile time, into a path.
 */
#include "support/shipped_assets.h"

namespace support {

std::filesystem::path ShippedAssets()
{
    return GRIDHOLD_ASSETS;
}

}  // namespace support
