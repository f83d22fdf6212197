#pragma once

#include <filesystem>

namespace support {

/// The assets folder of the source tree.
std::filesystem::path ShippedAssets();

}  // namespace support
