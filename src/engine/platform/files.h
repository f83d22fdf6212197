#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Whole-file operations. Each throws an Error with the path and the system's reason.
namespace engine::Files {

std::string Read(const std::filesystem::path& path);
/// Creates the file when it is missing.
void Append(const std::filesystem::path& path, std::string_view bytes);
/// Whenever the process or the machine stops, the file holds either its old contents or the new ones.
void Replace(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine::Files
