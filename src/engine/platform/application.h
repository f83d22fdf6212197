#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::Application {

std::string_view Version();
bool IsDebugBuild();
/// Overrides the answer, so that a test of either kind of build runs in both.
void FixDebugBuild(bool isDebug);

/// Where the preferences and the logs are kept.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

/// Quits at the end of this frame. The first request's exit code holds.
void RequestQuit(int exitCode = 0);
std::optional<int> RequestedExitCode();

}  // namespace engine::Application
