#pragma once

#include <string>
#include <string_view>

/// The key-value store that outlives a run: one JSON file in the data folder.
///
/// The engine loads it at its start, and writes it after the pause and quit hooks and at the end of any frame that
/// changed it. A value read as another kind than it was stored gives the fallback.
namespace engine::Preferences {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Delete(std::string_view key);
void DeleteAll();

/// The file, for messages.
std::string FilePath();
/// Throws, naming the file, when it exists and cannot be read.
void Load();
/// Writes the file if anything has changed since the last try. A failure keeps the old file and is logged.
void Flush();
/// As Flush, and also tries again after an earlier failure.
void Save();

}  // namespace engine::Preferences
