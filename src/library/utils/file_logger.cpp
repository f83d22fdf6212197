/*
 * Writes each log message twice, as a plain text entry and as an HTML table row. While enabled,
 * the component listens to the log; its handler stamps the message with local time, formats both
 * entries and appends them through AppendTo, which also starts new files. The remaining methods
 * open, delete or exercise those files, and find them by the same two path helpers.
 */
#include "library/utils/file_logger.h"

#include "engine/core/utf8.h"
#include "engine/data/type_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"

#include <cstdio>

namespace library {

using namespace engine;

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The valid encoding of the replacement character, needed to tell a real one in the text from a
// broken sequence.
constexpr std::string_view ReplacementText = "\xEF\xBF\xBD";

// Rows are appended for ever, so no tag of this head is ever closed; browsers close them.
constexpr std::string_view HtmlHead = R"(<html><head>
<style>
  body {background-color:#28282b; color:#d4d4d4; margin:0}
  table {border-collapse: collapse; width: 100%; white-space: pre;}
  tr {vertical-align: top;}
  tr:nth-child(odd) {background-color: rgba(0,0,0,0.1);}
  td {padding-bottom: 0.2em;}
  .log-time {padding-left: 1em;}
  .log-type {text-align: center; padding-left: 1em; padding-right: 1em;}
  .log-time, .log-type {width: 1%; white-space: nowrap;}
  .log-time, .log-type, .log-message-stacktrace {opacity: 0.7;}
  .log-message {padding-right: 1em;}
  .WARNING {color: orange;}
  .ERROR, .ASSERT, .EXCEPTION {color: red;}
</style>
</head><body><pre>
<table><tbody>
)";

// The file names begin with a slash, so they are joined as text; the path operator / could take
// such a name as rooted and drop the folder.
std::string PlayerLogsPath()
{
    return Application::DataFolder().string().append(FileLogger::PlayerLogsName);
}
std::string PlayerHtmlLogsPath()
{
    return Application::DataFolder().string().append(FileLogger::PlayerHtmlLogsName);
}

// The result says that the file exists, not that anything managed to open it.
bool OpenLogs(const std::string& path)
{
    const bool exists = std::filesystem::exists(path);
    if (exists)
        Device::OpenAddress("file://" + std::filesystem::absolute(path).string());
    return exists;
}

// These words are also the class names of the HTML rows, so they must match the style rules in
// HtmlHead. LOG has no rule and keeps the body's colour.
std::string_view TypeText(LogType type)
{
    switch (type) {
    case LogType::Error: return "ERROR";
    case LogType::Assert: return "ASSERT";
    case LogType::Warning: return "WARNING";
    case LogType::Log: return "LOG";
    case LogType::Exception: return "EXCEPTION";
    }
    FailOutOfRange("type", type);
}

// Expects a time already shifted to local, since it applies no zone itself.
std::string TimeText(std::chrono::system_clock::time_point local)
{
    using namespace std::chrono;
    const sys_days day = floor<days>(local);
    const year_month_day date(day);
    // Rounds down, so 59.9996 seconds shows as 59.999 and never as 60.
    const hh_mm_ss time(floor<milliseconds>(local - day));
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

std::string ZoneText(std::chrono::minutes offset)
{
    // The sign is written separately because the hours alone can lose it: -30 minutes gives 0
    // hours, yet must read UTC-00:30. An offset of -210 reads UTC-03:30.
    const auto minutes = std::abs(offset.count());
    return fmt::format("UTC{}{:02}:{:02}", offset.count() < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// Puts two spaces before each line and drops trailing newlines, so "a\nb\n" becomes "  a\n  b".
// For an empty trace the search finds nothing, adding 1 wraps to 0, and just the two spaces
// remain.
std::string Indented(std::string_view trace)
{
    std::string indented = "  ";
    for (char c : trace.substr(0, trace.find_last_not_of('\n') + 1))
        indented.append(1, c).append(c == '\n' ? "  " : "");
    return indented;
}

// Works by code point rather than by byte, so that a character from 0xA0 up becomes one numeric
// reference: é, code 233, gives &#233;. Lower codes without a case of their own are copied as they
// are.
std::string HtmlEncoded(std::string_view text)
{
    constexpr char32_t FirstEncoded = 0xA0;
    std::string html;
    while (!text.empty()) {
        // Take shortens the text from the front, so this earlier view is what lets the default
        // case recover the bytes it took.
        const std::string_view rest = text;
        switch (const char32_t code = Utf8::Take(text)) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        case '\n': html += "<br>"; break;
        default: {
            const std::string_view taken = rest.substr(0, rest.size() - text.size());
            if (code < FirstEncoded)
                html += taken;
            else if (code == Utf8::Replacement && taken != ReplacementText)
                html += ReplacementText;  // a broken sequence, which has no code of its own to give
            else
                html += fmt::format("&#{};", static_cast<std::uint32_t>(code));
        }
        }
    }
    return html;
}

/// Only a new file gets the head; one that exists but is empty gets just the byte-order mark.
void AppendTo(const std::string& path, std::string_view head, std::string_view entry)
{
    const bool isNew = !std::filesystem::exists(path);
    // The order matters: is_empty fails on a missing file, so it is asked only about one that
    // exists.
    const bool isEmpty = isNew || std::filesystem::is_empty(path);
    Files::Append(path, fmt::format("{}{}{}", isEmpty ? ByteOrderMark : "", isNew ? head : "", entry));
}

}  // namespace

void FileLogger::Describe(TypeBuilder<FileLogger>& type)
{
    type.Method("OpenPlayerLogs", &FileLogger::OpenPlayerLogs);
    type.Method("OpenPlayerHtmlLogs", &FileLogger::OpenPlayerHtmlLogs);
    type.Method("DeletePlayerLogs", &FileLogger::DeletePlayerLogs);
    type.Method("TestLog", &FileLogger::TestLog);
}

bool FileLogger::OpenPlayerLogs()
{
    return OpenLogs(PlayerLogsPath());
}
bool FileLogger::OpenPlayerHtmlLogs()
{
    return OpenLogs(PlayerHtmlLogsPath());
}

bool FileLogger::DeletePlayerLogs()
{
    // Both removals run before the results are combined; joined directly with ||, a deleted text
    // file would leave the HTML file in place.
    const bool hadText = std::filesystem::remove(PlayerLogsPath());
    const bool hadHtml = std::filesystem::remove(PlayerHtmlLogsPath());
    return hadText || hadHtml;
}

void FileLogger::TestLog()
{
    // Numbers the messages from 1 to 8, two in a row for each type, so a lost or misplaced one
    // shows.
    int number = 0;
    for (LogType type : {LogType::Log, LogType::Warning, LogType::Error, LogType::Exception}) {
        Log::Write(type, fmt::format("Test {}", ++number));
        Log::Write(type, fmt::format("Test {}", ++number));
    }
}

void FileLogger::OnEnable()
{
    // Written before the handler is added.
    Log::Info("Logs saved in : {}", PlayerLogsPath());
    Log::MessageReceived().Add(*this, &FileLogger::OnLogMessageReceived);
}

void FileLogger::OnDisable()
{
    Log::MessageReceived().Remove(*this, &FileLogger::OnLogMessageReceived);
}

void FileLogger::OnLogMessageReceived(std::string_view message, std::string_view stackTrace, LogType type)
{
    try {
        // Read once, so that the time and the zone printed beside it agree.
        const std::chrono::minutes offset = Clock::UtcOffset();
        const std::string time = TimeText(Clock::UtcNow() + offset);
        const std::string zone = ZoneText(offset);
        const std::string trace = Indented(stackTrace);

        // A text file has no head, so a new one gets just the byte-order mark. If this append
        // throws, the HTML row is not written either.
        AppendTo(PlayerLogsPath(), "",
                 fmt::format("[{} ({})] {} | {}\n{}\n", time, zone, TypeText(type), message, trace));
        // The message and trace come from outside and are encoded; the type, time and zone are
        // built here and hold no markup.
        AppendTo(
            PlayerHtmlLogsPath(), HtmlHead,
            fmt::format("<tr class=\"{0}\"><td class=\"log-time\">{1}<br>{2}</td><td class=\"log-type\">{0}</td>"
                        "<td class=\"log-message\">{3}<br><div class=\"log-message-stacktrace\">{4}</div></td></tr>\n",
                        TypeText(type), time, zone, HtmlEncoded(message), HtmlEncoded(trace)));
    } catch (const std::exception& error) {
        // Not through the log, which would hand it straight back.
        fmt::print("Exception during logging to text file: {}\n{}\n", error.what(),
                   std::source_location::current().function_name());
        // The failure still reaches whoever raised the message.
        throw;
    }
}

}  // namespace library
