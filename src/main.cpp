/*
 * Starts the game from the command line. The parsed options become folders and a seed for the
 * engine; then the types, window, device and audio are set up, the main scene is loaded and the
 * run loop takes over, its result being the exit code. A standard exception on the way ends in one
 * line on stderr and a failure code.
 */
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/run_loop.h"
#include "engine/platform/window.h"
#include "engine/rendering/bitmap.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/sprite.h"
#include "engine/scene/scene.h"
#include "game/register.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <random>

namespace {

using namespace engine;

constexpr std::string_view MainScene = "scenes/main.json";
constexpr std::string_view WindowIcon = "sprites/ui/window_icon.svg";

struct Options {
    std::string DataFolder;
    std::string AssetFolder;
};

EngineOptions MakeEngineOptions(const Options& options)
{
    // The build folder is laid out like an install, so one path from the program serves both.
    const std::filesystem::path shipped = (Folders::Program() / GRIDHOLD_ASSETS_FROM_PROGRAM).lexically_normal();
    // A relative folder from the command line counts from the working directory, while the shipped
    // one counts from the program's folder.
    const std::filesystem::path assets =
        options.AssetFolder.empty() ? shipped : std::filesystem::absolute(options.AssetFolder);
    if (!std::filesystem::is_directory(assets))
        Fail("There is no assets folder at {}", assets.string());

    return {
        .AssetFolders = {assets},
        .DataFolder =
            options.DataFolder.empty() ? Folders::UserData("gridhold") : std::filesystem::absolute(options.DataFolder),
        .Seed = std::random_device()(),
    };
}

int Play(const Options& options)
{
    // Lives in this scope, so it outlasts the run loop and is destroyed on return or when a later
    // step throws.
    Engine engine(MakeEngineOptions(options));
    // Has to precede Scene::Load, since scene data names its components by type.
    game::RegisterGame(Types());

    Window::Open({.Title = "Gridhold"});
    Window::SetIcon(Assets::Load<Sprite>(WindowIcon).Rasterize());
    Device::Connect();
    AudioOutput::OpenDevice();

    Scene::Load(MainScene);
    Graphics::WarmUp();
    return RunLoop::Run(engine);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        Options options;
        CLI::App commandLine("Gridhold: slide and merge cubes to hold the wall.", "gridhold");
        commandLine.set_version_flag("--version", fmt::format("Gridhold {}", Application::Version()));
        commandLine.add_option("--data-dir", options.DataFolder, "Keep the save and the logs in this folder")
            ->type_name("DIR");
        commandLine.add_option("--assets", options.AssetFolder, "Load the assets from this folder")->type_name("DIR");
        // The macro itself returns from main after --help, --version or a bad argument, so Play is
        // not reached then.
        CLI11_PARSE(commandLine, argc, argv);
        return Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "gridhold: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
