/*
 * Owns a temporary folder and the engine that runs on it, and passes time only when told to, frame
 * by frame.
 */
#include "support/sandbox.h"

#include "support/shipped_assets.h"

#include <cstdlib>
#include <fstream>

namespace support {

using namespace engine;

Sandbox::Sandbox(Registration registration, std::filesystem::path dataFolder)
    : _registration(registration), _dataFolder(std::move(dataFolder))
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gridhold-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Fail("Cannot create the folder {}", pattern);
    // By now mkdtemp has replaced the X's in place with the unique name.
    _folder = pattern;
    StartEngine();
}

Sandbox::~Sandbox()
{
    // The engine goes first, as quitting can still save into the folder.
    StopEngine();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void Sandbox::Restart()
{
    StopEngine();
    StartEngine();
    OnEngineStarted();
}

void Sandbox::Step(int frames, float frameTime)
{
    for (int i = 0; i < frames; ++i) {
        _engine->Step(frameTime);
        OnFrameEnded();
    }
}

void Sandbox::Run(float seconds, float frameTime)
{
    // The small subtraction absorbs rounding: half a second at 1/60 might come to 30.000001
    // frames, which would otherwise round up to 31.
    Step(CeilToInt(seconds / frameTime - 0.001f), frameTime);
}

void Sandbox::WriteAsset(std::string_view path, std::string_view contents)
{
    const std::filesystem::path file = _folder / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

void Sandbox::StartEngine()
{
    _engine = std::make_unique<Engine>(EngineOptions{
        .AssetFolders = {_folder / "assets", ShippedAssets()}, .DataFolder = DataFolder(), .EchoLog = false});
    if (_registration)
        _registration(Types());
}

}  // namespace support
