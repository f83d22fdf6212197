/*
 * Formats level starts and finishes as log lines and sends them nowhere.
 */
#include "backend/kestrum.h"

#include "engine/core/log.h"

namespace backend::Kestrum {
namespace {

constexpr std::string_view LogPrefix = "KESTRUM ► ";

}  // namespace

void OnGameStarted(std::string_view levelNumber)
{
    engine::Log::Info("{}OnGameStarted({})", LogPrefix, levelNumber);
}

void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                    const EventProperties& eventProperties)
{
    std::string properties;
    // Each property brings its own leading comma, so an empty map adds nothing. One property gives
    // a line such as "OnGameFinished(true, 3.5, 2-3, stars=2)".
    for (const auto& [key, value] : eventProperties)
        properties += fmt::format(", {}={}", key, value);
    engine::Log::Info("{}OnGameFinished({}, {}, {}{})", LogPrefix, levelComplete, score, levelNumber, properties);
}

}  // namespace backend::Kestrum
