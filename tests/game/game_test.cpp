/*
 * Checks the game object and what hangs on it: progress, map changes, the rating prompt,
 * resources, screen resolution and settings. Tests of the whole game call Boot and then work on
 * GetGame(); a changed asset, save or platform has to be in place before the code that reads it
 * runs. Reboot shows what lasts from one run to the next.
 */
#include "support/game/game_test.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/rendering/graphics.h"
#include "engine/ui/label.h"
#include "game/battle/cube_ability.h"
#include "game/camera/game_camera.h"
#include "game/game_resources.h"
#include "game/items/item_data.h"
#include "game/map/map.h"
#include "game/render_resolution.h"
#include "game/settings.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/vibration_haptic.h"
#include "support/finger.h"

namespace game {
namespace {

using namespace engine;
using support::ErrorOf;
using support::GameTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(GameTest, OnlyGainsOfEnergyAccumulate)
{
    Boot();
    Game& game = GetGame();
    // The gains are 30, 0 and, after the drop to 20, another 30, which makes 60. The drops take
    // nothing away, and the negative value is stored as 0.
    for (int energy : {30, 30, 20, 50, -5})
        game.SetEnergy(energy);

    EXPECT_EQ(game.Energy(), 0);
    EXPECT_EQ(game.CumulatedEnergy(), 60);

    // Adding the largest int to 60 would overflow, so the total must stop at the limit and stay
    // there on the second gain.
    constexpr int Largest = std::numeric_limits<int>::max();
    for (int energy : {Largest, 0, Largest})
        game.SetEnergy(energy);
    EXPECT_EQ(game.CumulatedEnergy(), Largest);
}

TEST_F(GameTest, TheDefaultDPSIsThatOfAFullyMergedGrid)
{
    Boot();
    const auto& abilities = GameResources::Instance().CubeAbilities();
    // Powers of three let a sum show which ranks it is made of: 4 reads as 3 + 1 and 10 as 9 + 1.
    for (int i = 0; i < Count(abilities); ++i)
        At(abilities, i)->SetDefaultDPS(std::pow(3.0f, static_cast<float>(i)));

    const float lastRank = abilities.back()->DefaultDPS();
    // Past the last rank nothing higher can be merged, so more energy yields more cubes of that
    // rank: one at 1260, two at 2540, and four with one of the lowest at 5110.
    const std::pair<int, float> cases[] = {
        {0, 3.0f}, {9, 3.0f}, {15, 4.0f}, {30, 10.0f}, {1260, lastRank}, {2540, 2 * lastRank}, {5110, 4 * lastRank + 1},
    };
    for (const auto& [energy, dps] : cases) {
        GetGame().SetCumulatedEnergy(energy);
        EXPECT_FLOAT_EQ(GetGame().CurrentDefaultDPS(), dps) << energy;
    }
}

TEST_F(GameTest, AMapChangeSoundsAndTakesAFrame)
{
    Boot();
    const Ref<Map> first = Map::Current();
    const AudioSource& sound = GetGame().RequireComponent<AudioSource>();

    // The game is on map 0 already, so this is no change and must stay silent.
    GetGame().SetMapIndex(0);
    Step(2);
    EXPECT_FALSE(sound.IsPlaying());

    // An index of 3 ends up as map 1. The sound starts at once, but the old map lives until the
    // next step, when its Ref turns empty.
    GetGame().SetMapIndex(3);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(first);
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(Map::Current()->Index(), 1);
    EXPECT_EQ(Map::Current()->PreviousMapIndex(), 0);
}

TEST_F(GameTest, TheFirstStartIsReportedOnce)
{
    Boot();
    Reboot();
    // The count spans both starts, so a second report after the reboot would make it 2.
    EXPECT_EQ(CountLogged("FirstGameStart()"), 1);
}

TEST_F(GameTest, EachDeclineOfTheRatingPromptPutsItOffForLonger)
{
    Boot();
    GameData& data = GetGame().Data();
    GetGame().TryShowAppRatingRequest();
    Run(2.1f);
    EXPECT_FALSE(UI().AppRatingRequestPopup().GetObject().IsActiveSelf()) << "a new player is left alone";

    UI().AppRatingRequestPopup().Enabled = false;
    std::vector<int> hours;
    for (int i = 0; i < 9; ++i) {
        // Clears the wait left by the last round, which would otherwise take hours of game time to
        // run out.
        data.AppRatingRequestTimeLeft = 0.0f;
        GetGame().TryShowAppRatingRequest();
        Run(2.5f, 0.25f);
        // Rounding to hours absorbs the seconds that pass during the run.
        hours.push_back(RoundToInt(data.AppRatingRequestTimeLeft / 3600.0f));
    }
    EXPECT_THAT(hours, ElementsAre(1, 1, 2, 2, 4, 4, 4, 4, 6));
}

TEST_F(GameTest, TheRatingPromptWaitsForTheCameraAndNeverReturnsAfterAYes)
{
    StoreSave(R"({"UnlockedMapCount": 0})");
    Boot();
    const SceneObject& popup = UI().AppRatingRequestPopup().GetObject();
    // Leads the camera away from the player, which holds the prompt back until tracking is
    // resumed, even though it has been requested twice.
    GameCamera::Instance()->To(0.1f, Vectors::Zero);

    GetGame().TryShowAppRatingRequest();
    GetGame().TryShowAppRatingRequest();
    Run(3.0f);
    EXPECT_FALSE(popup.IsActiveSelf());
    GameCamera::Instance()->ResetPlayerTracking();
    Run(1.5f);
    ASSERT_TRUE(popup.IsActiveSelf());

    for (const Ref<Component>& part : popup.GetComponentsInChildren<Component>()) {
        // Several components can share the name of one object; the second condition stops further
        // taps once the first has closed the popup.
        if (part->Name() == "Rate" && popup.IsActiveSelf())
            support::Finger(*this).Tap(*part);
    }
    Step();
    Reboot();
    // An infinite wait means the prompt never comes back, and it has to survive the way through
    // the save.
    EXPECT_EQ(GetGame().Data().AppRatingRequestTimeLeft, Infinity);
    EXPECT_EQ(GetGame().Data().AppRatingRequestIteration, 0);
}

TEST_F(GameTest, ResourcesAreFoundByKindRankAndId)
{
    // The fractions show that counts are rounded down, not cut off: 2.9 gives 2, but -0.5 gives -1
    // instead of 0.
    Amend("resources", R"("components": {"GameResources": {"_moneyToItemCount": [[0, -0.5], [7, 2.9]]}})");
    const GameResources& resources = GameResources::Instance();

    EXPECT_EQ(resources.GetEnemy(EnemyType::Shield, 1).Name(), "Shield1");
    EXPECT_EQ(resources.GetEnemy(EnemyType::Weak, 4).Name(), "Weak4");
    EXPECT_THROW(resources.GetEnemy(EnemyType::Fast, 0), std::out_of_range);
    EXPECT_THAT(ErrorOf([&] { resources.GetEnemy(EnemyType{4}, 1); }), HasSubstr("type"));
    EXPECT_EQ(resources.GetItemData(resources.MoneyData()->Id()), resources.MoneyData());
    EXPECT_EQ(resources.GetItemData("unknown"), nullptr);
    EXPECT_EQ(resources.GetMoneyItemCount(7), 2);
    EXPECT_EQ(resources.GetMoneyItemCount(0), -1);
}

TEST_F(GameTest, ResourcesRefuseTwoItemsWithOneId)
{
    Amend("resources", R"("components": {"GameResources": {"_itemDatas": ["items/money.json", "items/money.json"]}})");
    // The ids are compared while the resources load, so the first access already throws.
    EXPECT_THAT(ErrorOf([] { GameResources::Instance(); }), HasSubstr("two items"));
}

TEST(RenderResolutionTest, IsTwoThirdsOfAtMostFullHD)
{
    // The width is capped at 1080 and the result cut to two thirds: 1440 x 3200 becomes 1080 x
    // 2400, then 720 x 1600. Heights below 1334 are raised to it in proportion, so 1080 x 1920
    // gives 750 x 1334 and not 720 x 1280.
    const std::pair<Vector2Int, Vector2Int> cases[] = {
        {{1440, 3200}, {720, 1600}}, {{1080, 2400}, {720, 1600}}, {{1440, 2560}, {750, 1334}},
        {{1080, 1920}, {750, 1334}}, {{720, 1280}, {750, 1334}},  {{1170, 2532}, {720, 1558}},
    };
    for (const auto& [screen, reduced] : cases)
        EXPECT_EQ(RenderResolution::Reduce(RenderResolution::LimitWidth(screen)), reduced) << screen.y;
}

TEST_F(GameTest, GraphicsLevelsStartFromTheWholeScreenOfEachPlatform)
{
    struct Case {
        PlatformKind Platform;
        Vector2Int Medium;
        Vector2Int High;
    };
    // Android caps the width first, so High is 1080 x 2280 and Medium two thirds of that. On iOS
    // High is the whole screen, and two thirds of it, cut to whole pixels, give 959 x 2026.
    for (const Case& expected :
         {Case{PlatformKind::Android, {720, 1520}, {1080, 2280}}, Case{PlatformKind::IOS, {959, 2026}, {1440, 3040}}}) {
        // Without this the second round would start from the High stored by the first.
        Preferences::DeleteAll();
        Restart();
        Device::FixPlatform(expected.Platform);
        Screen::SetResolution(1440, 3040);
        Boot();
        Settings& settings = GetGame().GetSettings();

        EXPECT_EQ(Screen::Size(), expected.Medium);
        settings.SetGraphics(Settings::GraphicsTypes::High);
        // A level out of range is refused and leaves High in force, as the next checks show.
        EXPECT_THROW(settings.SetGraphics(Settings::GraphicsTypes{3}), Error);
        EXPECT_EQ(Screen::Size(), expected.High);
        EXPECT_EQ(settings.UseHdGraphics(), Settings::GraphicsTypes::High);
    }
}

TEST_F(GameTest, TheHUDShowsTheVersionOnlyInADebugBuild)
{
    Boot();
    const SceneObject& label = Ref(UI().GetTransform().Find("Screen/Version"))->GetObject();
    EXPECT_EQ(label.RequireComponent<Label>().Text(), fmt::format("v{}", Application::Version()));
    // The text is set in either kind of build; only its visibility differs.
    EXPECT_EQ(label.IsActiveInHierarchy(), Application::IsDebugBuild());
}

TEST_F(GameTest, SettingsOutlastTheRun)
{
    const auto level = [] { return Assets::Load<AudioMixer>("audio/mixer.json").Level("Master"); };
    Boot();
    // The second argument decides whether the choice is stored: with false the sound is back after
    // a reboot, with true it stays off.
    GetGame().GetSettings().SetSounds(false, false);
    EXPECT_EQ(level(), AudioMixer::Silence);
    Reboot();
    EXPECT_EQ(level(), 0.0f);

    GetGame().GetSettings().SetSounds(false, true);
    GetGame().GetSettings().SetHaptic(false);
    GetGame().GetSettings().SetGraphics(Settings::GraphicsTypes::Low);
    Reboot();
    EXPECT_EQ(level(), AudioMixer::Silence);
    EXPECT_EQ(Graphics::Quality().Shadows, ShadowQuality::Off);

    std::vector<HapticPattern> played;
    const auto& haptic = Build<VibrationHaptic>(R"({"components": {"VibrationHaptic": {"_type": "Warning"}}})");
    Haptics::Played().Add(haptic, [&](HapticPattern pattern) { played.push_back(pattern); });
    // Of the three calls just the last one plays: here haptics are switched off in the settings,
    // and the next call passes false.
    haptic.Haptic();
    GetGame().GetSettings().SetHaptic(true);
    haptic.Haptic(false);
    haptic.Haptic(true);
    EXPECT_THAT(played, ElementsAre(HapticPattern::Warning));
}

}  // namespace
}  // namespace game
