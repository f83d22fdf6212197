/*
 * Keeps the build kind, data folder and exit code of each engine's application. A request to quit
 * is only recorded here, for RequestedExitCode to report.
 */
#include "engine/platform/application.h"

#include "engine/core/per_engine.h"

namespace engine::Application {
namespace {

struct State {
    std::filesystem::path DataFolder;
    std::optional<int> ExitCode;
#ifdef NDEBUG
    bool IsDebugBuild = false;
#else
    bool IsDebugBuild = true;
#endif
};

}  // namespace

std::string_view Version()
{
    return GRIDHOLD_VERSION;
}

bool IsDebugBuild()
{
    return PerEngine<State>().IsDebugBuild;
}

void FixDebugBuild(bool isDebug)
{
    PerEngine<State>().IsDebugBuild = isDebug;
}

const std::filesystem::path& DataFolder()
{
    return PerEngine<State>().DataFolder;
}

void SetDataFolder(const std::filesystem::path& folder)
{
    // Kept without a closing separator, so that a name joined to it carries exactly one.
    std::filesystem::path kept = folder;
    // "saves/" becomes "saves". A bare root has no relative path and is left alone; it is its own
    // parent, so the loop would never end.
    while (!kept.has_filename() && kept.has_relative_path())
        kept = kept.parent_path();
    PerEngine<State>().DataFolder = std::move(kept);
}

void RequestQuit(int exitCode)
{
    std::optional<int>& requested = PerEngine<State>().ExitCode;
    // The first code stays: a request with 1 followed by one with 0 leaves 1.
    requested = requested.value_or(exitCode);
}

std::optional<int> RequestedExitCode()
{
    return PerEngine<State>().ExitCode;
}

}  // namespace engine::Application
