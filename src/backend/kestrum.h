#pragma once

#include <map>
#include <string>
#include <string_view>

/// The publisher's progress reports, which this build only logs. A level's number is such as "2-3".
namespace backend::Kestrum {

using EventProperties = std::map<std::string, std::string>;

void OnGameStarted(std::string_view levelNumber);
void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                    const EventProperties& eventProperties = {});

}  // namespace backend::Kestrum
