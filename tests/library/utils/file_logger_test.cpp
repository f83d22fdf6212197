/*
 * Raises log messages and compares the text and HTML files that the logger writes for them, byte
 * for byte where the format matters. The clock is fixed, so the time stamps are known in advance.
 * The logger writes as each message arrives, so the files are read straight after the call. Later
 * tests cover files that are empty, deleted or impossible to write.
 */
#include "library/utils/file_logger.h"

#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using namespace std::chrono_literals;

class FileLoggerTest : public support::EngineTest {
protected:
    // 12:35 UTC less 210 minutes is 09:05 local time, and the offset is written as UTC-03:30.
    FileLoggerTest() { Clock::Fix(std::chrono::sys_days(2024y / 3 / 2) + 12h + 35min + 3s + 42ms, -210min); }

    FileLogger& logger = Make<FileLogger>();
    const std::filesystem::path text = DataFolder() / "Player.log";
    const std::filesystem::path html = DataFolder() / "Player.html";
};

TEST_F(FileLoggerTest, WritesBothFormats)
{
    // \xED\xA0\x80 encodes a lone surrogate, which valid UTF-8 never holds.
    Log::MessageReceived().Raise("a<é\xED\xA0\x80>\n'b'", "one\n\ntwo\n\n", LogType::Warning);
    Log::MessageReceived().Raise("Ready", "", LogType::Log);

    EXPECT_EQ(Files::Read(text),
              "\xEF\xBB\xBF[2024/03/02 09:05:03.042 (UTC-03:30)] WARNING | a<é\xED\xA0\x80>\n'b'\n  one\n  \n  two\n"
              "[2024/03/02 09:05:03.042 (UTC-03:30)] LOG | Ready\n  \n");
    EXPECT_THAT(Files::Read(html), testing::StartsWith("\xEF\xBB\xBF<html><head>\n<style>\n"));
    EXPECT_THAT(
        Files::Read(html),
        testing::HasSubstr(
            "<table><tbody>\n<tr class=\"WARNING\"><td class=\"log-time\">2024/03/02 09:05:03.042<br>"
            "UTC-03:30</td><td class=\"log-type\">WARNING</td><td class=\"log-message\">a&lt;&#233;\xEF\xBF\xBD&gt;"
            "<br>&#39;b&#39;<br><div class=\"log-message-stacktrace\">  one<br>  <br>  two</div></td></tr>\n<tr"));
}

TEST_F(FileLoggerTest, AnEmptyHtmlFileGetsNoHeadAndDeletingReportsWhatWasThere)
{
    // Creates the file without content. The head is written only to a file that did not exist, the
    // byte order mark also to an empty one.
    Files::Append(html, "");
    Log::Info("Ready");
    EXPECT_THAT(Files::Read(html), testing::StartsWith("\xEF\xBB\xBF<tr"));

    std::filesystem::remove(text);
    // One of the two files is enough for true. The second call finds neither.
    EXPECT_TRUE(logger.DeletePlayerLogs());
    EXPECT_FALSE(logger.DeletePlayerLogs());
    EXPECT_FALSE(logger.OpenPlayerLogs());
}

TEST_F(FileLoggerTest, AFailedWriteIsReportedOnTheConsoleAndTheGameGoesOn)
{
    // A directory in the file's place makes every attempt to open it for writing fail.
    std::filesystem::create_directory(html);
    testing::internal::CaptureStdout();
    Log::Info("Ready");
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Exception during logging to text file: "));
    // The failure with one file does not keep the message out of the other.
    EXPECT_THAT(Files::Read(text), testing::HasSubstr("Ready"));
}

}  // namespace
}  // namespace library
