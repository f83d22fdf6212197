/*
 * Stores preferences, lets frames end or the engine restart, and checks both the values and the
 * file behind them. Setting a value changes memory first; the end of a frame or the shutdown
 * brings it to disk, and a start reads it back.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using PreferencesTest = support::EngineTest;

TEST_F(PreferencesTest, AreWrittenAtTheFramesEndAndThereAfterARestart)
{
    Preferences::SetInt("Level", -3);
    Preferences::SetFloat("Time", 2.0f);
    // Quotes and a letter outside ASCII must survive the way through the file.
    Preferences::SetString("Save", "{\"é\": 1}");
    Step();
    EXPECT_THAT(Files::Read(Preferences::FilePath()), testing::HasSubstr("Level"));

    // No frame ends after this, so the restart itself has to save the value.
    Preferences::SetInt("Late", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Level"), -3);
    EXPECT_EQ(Preferences::GetFloat("Time"), 2.0f);
    EXPECT_EQ(Preferences::GetString("Save"), "{\"é\": 1}");
    EXPECT_EQ(Preferences::GetInt("Late"), 1);
    // A key that holds a string counts as missing for GetInt, which returns the given default.
    EXPECT_EQ(Preferences::GetInt("Save", 7), 7);
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndIsTriedAgainWithTheNext)
{
    Preferences::SetInt("Coins", 1);
    Step();
    const std::string before = Files::Read(Preferences::FilePath());
    const std::string obstacle = Preferences::FilePath() + ".tmp";
    // A folder in the place of the temporary file makes the write fail before the real file is
    // touched.
    std::filesystem::create_directory(obstacle);

    Preferences::SetInt("Coins", 2);
    Step(5);
    // Five frames pass but only one error is logged, so a failed write is not repeated at each
    // frame.
    EXPECT_EQ(CountLogged("were not saved"), 1);
    ExpectError("were not saved");
    EXPECT_EQ(Files::Read(Preferences::FilePath()), before);

    std::filesystem::remove(obstacle);
    // The new value has stayed in memory and is saved now that the way is free.
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coins"), 2);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadStopsTheStartAndIsKept)
{
    const std::string file = Preferences::FilePath();
    StopEngine();
    // Besides broken or empty text, these are valid JSON with the wrong shape: a list at the top,
    // an object as a value, and a number too large for 32 bits.
    for (const char* damaged : {"", "{\"Coins\": ", "[1]", "{\"Coins\": {}}", "{\"Coins\": 99999999999}"}) {
        Files::Replace(file, damaged);
        EXPECT_THAT(support::ErrorOf([&] { Restart(); }), testing::HasSubstr(file));
        // The failed start leaves the file as it was, so its contents are not lost to defaults.
        EXPECT_EQ(Files::Read(file), damaged);
    }
}

}  // namespace
}  // namespace engine
