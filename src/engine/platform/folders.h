#pragma once

#include <filesystem>
#include <string>

/// Where the system keeps things. Both throw when it cannot say.
namespace engine::Folders {

/// The folder of the running program, whatever the working directory.
std::filesystem::path Program();
/// The user's data folder for an application, which is made if it is missing.
std::filesystem::path UserData(const std::string& application);

}  // namespace engine::Folders
