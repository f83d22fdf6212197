#pragma once

#include "engine/core/log.h"
#include "library/utils/singleton.h"

namespace library {

/// Mirrors every log message into a text file and an HTML table in the data folder. Each message opens, appends to and
/// closes both files, so it is there whatever happens next.
class FileLogger final : public Singleton<FileLogger> {
public:
    /// Listening before any other script can log.
    static constexpr int ExecutionOrder = -10000;
    static constexpr std::string_view PlayerLogsName = "/Player.log";
    static constexpr std::string_view PlayerHtmlLogsName = "/Player.html";

    // Each says whether there was a file.
    bool OpenPlayerLogs();
    bool OpenPlayerHtmlLogs();
    bool DeletePlayerLogs();

    /// Logs two messages of each kind.
    void TestLog();

    static void Describe(engine::TypeBuilder<FileLogger>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLogMessageReceived(std::string_view message, std::string_view stackTrace, engine::LogType type);
};

}  // namespace library
