/*
 * Sets the data folder in several spellings and reads it back, expecting closing separators to be
 * dropped except where the path is the root itself.
 */
#include "engine/platform/application.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using ApplicationTest = support::EngineTest;

TEST_F(ApplicationTest, TheDataFolderIsKeptWithoutAClosingSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/player/.local/share/gridhold/", "/home/player/.local/share/gridhold"},
        {"saves//", "saves"},
        {"saves", "saves"},
        {"/", "/"},
    };
    for (const auto& [given, kept] : cases) {
        Application::SetDataFolder(given);
        EXPECT_EQ(Application::DataFolder(), std::filesystem::path(kept)) << given;
    }
    // The setting is shared by the whole application, so the fixture's own folder is put back.
    Application::SetDataFolder(DataFolder());
}

}  // namespace
}  // namespace engine
