/*
 * Asks SDL for folder paths and turns its C strings into filesystem paths, or fails with SDL's
 * reason.
 */
#include "engine/platform/folders.h"

#include "engine/core/error.h"

#include <SDL.h>

#include <memory>

namespace engine::Folders {
namespace {

// Takes ownership of the string: it is freed after the returned path has copied it.
std::filesystem::path Take(char* path, std::string_view what)
{
    const std::unique_ptr<char, void (*)(void*)> owned(path, SDL_free);
    if (!owned)
        Fail("Cannot find {}: {}", what, SDL_GetError());
    return owned.get();
}

}  // namespace

std::filesystem::path Program()
{
    return Take(SDL_GetBasePath(), "the program's folder");
}

std::filesystem::path UserData(const std::string& application)
{
    return Take(SDL_GetPrefPath(nullptr, application.c_str()), "the user's data folder");
}

}  // namespace engine::Folders
