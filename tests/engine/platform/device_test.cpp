/*
 * Checks the platform services that turn outside conditions into engine values or let requests
 * out. Screen converts window points and scales its safe area; Device and Haptics announce what
 * they accept through events, which the tests record in place of real hardware.
 */
#include "engine/platform/device.h"

#include "engine/platform/haptics.h"
#include "engine/platform/screen.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using DeviceTest = support::EngineTest;

TEST_F(DeviceTest, WindowPointsAndTheSafeAreaFollowTheResolution)
{
    // 540 x 960 are shown, between bars 230 wide.
    const Vector2 window(1000, 960);
    // The picture is 1080 x 1920 at first, twice its size in the window. Window points count down
    // from the top and screen points up from the bottom, so the lower left corner of the picture
    // is (0, 0).
    EXPECT_EQ(Screen::FromWindowPoint({230, 960}, window), Vector2(0, 0));
    EXPECT_EQ(Screen::FromWindowPoint({770, 0}, window), Vector2(1080, 1920));

    Screen::SetSafeArea({{0, 60}, {1080, 1740}});
    // The safe area scales with the resolution: 720 / 1080 is two thirds, so 60 becomes 40 and
    // 1740 becomes 1160.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::FromWindowPoint({770, 0}, window), Vector2(720, 1280));
    EXPECT_EQ(Screen::SafeArea(), (Rect{{0, 40}, {720, 1160}}));
    EXPECT_THROW(Screen::SetResolution(0, 100), Error);
}

TEST_F(DeviceTest, OpensOnlyAddressesThatCannotBeMistakenForCommands)
{
    std::vector<std::string> opened;
    Device::AddressOpened().Add(SceneObject::Create("Owner"),
                                [&](std::string_view address) { opened.emplace_back(address); });
    // An option, a script address and an empty string are dropped without an event. The web
    // address arrives unchanged, with its special characters neither escaped nor cut off.
    for (const char* address : {"--help", "javascript:x", "", "https://example.org/?a=1&b=$(x)"})
        Device::OpenAddress(address);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b=$(x)"));
}

TEST_F(DeviceTest, TheSwitchGatesHapticPatterns)
{
    std::vector<HapticPattern> played;
    Haptics::Played().Add(SceneObject::Create("Owner"), [&](HapticPattern pattern) { played.push_back(pattern); });
    Haptics::Play(HapticPattern::SoftImpact);
    // The empty pattern is not announced even while haptics are on.
    Haptics::Play(HapticPattern::None);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPattern::Warning);
    EXPECT_THAT(played, testing::ElementsAre(HapticPattern::SoftImpact));
}

}  // namespace
}  // namespace engine
