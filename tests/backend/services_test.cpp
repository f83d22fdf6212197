/*
 * Tests the backend services with their fake implementations: ads, analytics, the remote
 * configuration and the legal addresses. The fixture registers the backend and gathers log lines,
 * which serve as the record of what a service did. Tests compare that list directly or take it, so
 * that the next check sees newer lines only. Reachability and the clock are fixed by hand where a
 * result depends on them.
 */
#include "backend/ads.h"
#include "backend/analytics.h"
#include "backend/legal_constants.h"
#include "backend/register.h"
#include "backend/remote_config.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"
#include "support/finger.h"

namespace backend {
namespace {

using namespace engine;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class ServicesTest : public support::EngineTest {
protected:
    ServicesTest() : EngineTest(RegisterBackend)
    {
        // Member initializers run before this body, so both the listener object and the list exist
        // when the first message arrives.
        Log::MessageReceived().Add(
            listener, [this](std::string_view line, std::string_view, LogType) { lines.emplace_back(line); });
    }

    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

    /// The rating switch as a configuration with these entries leaves it.
    bool ApplyConfig(std::string_view entries, bool allowsRating = true)
    {
        // Added before the component is built, so the raise cannot be missed. The given value goes
        // in as the fallback and is overwritten with the answer.
        RemoteConfig::Applying().Add(
            listener, [&](const RemoteConfig& config) { allowsRating = config.AllowsRatingPrompt(allowsRating); });
        Build(fmt::format(R"({{"components": {{"DummyRemoteConfig": {{"_testConfig": {{{}}}}}}}}})", entries));
        Step(3);
        // The handler refers to this call's parameter, so it must be gone before the return.
        RemoteConfig::Applying().Clear();
        return allowsRating;
    }

    SceneObject& listener = SceneObject::Create("Listener");
    std::vector<std::string> lines;
};

TEST_F(ServicesTest, AnAdIsShownAndReportedWithinTheCall)
{
    std::vector<bool> shown;
    Ads::Instance().InterstitialShown.Add(listener, [&](bool result) { shown.push_back(result); });

    // The result is read with no step in between, so the fake has to finish the whole show inside
    // the call.
    EXPECT_TRUE(Ads::Instance().ShowInterstitial("pause").Result());
    EXPECT_THAT(TakeLines(), ElementsAre("ADS ► Fake IS show pause", "ANALYTICS ► Fake AdInterstitialStart(pause)",
                                         "ANALYTICS ► Fake AdInterstitialCompleted(pause)"));
    EXPECT_TRUE(Ads::Instance().ShowRewardedVideo("coins").Result());
    EXPECT_THAT(TakeLines(), ElementsAre("ADS ► Fake RV show coins", "ANALYTICS ► Fake AdRewardedStart(coins)",
                                         "ANALYTICS ► Fake AdRewardedCompleted(coins)"));
    // A single entry, although two ads ran: the rewarded video does not raise the interstitial's
    // event.
    EXPECT_THAT(shown, ElementsAre(true));
}

TEST_F(ServicesTest, WithoutANetworkAdsAreRefusedSilently)
{
    Device::FixReachability(NetworkReachability::NotReachable);
    Ads& ads = Ads::Instance();
    ads.RewardedVideoShown.Add(listener, [] { ADD_FAILURE(); });

    EXPECT_FALSE(ads.ShowInterstitial("pause").Result());
    EXPECT_FALSE(ads.ShowRewardedVideo("coins").Result());
    EXPECT_THAT(lines, IsEmpty());
    // Both ads still report ready, so the refusals above come from the missing network alone.
    EXPECT_EQ(ads.GetDebugStatus(), "Internet reachability: NotReachable\nInitialized: True\nInterstitial ready: True\n"
                                    "Rewarded Video ready: True");
}

TEST_F(ServicesTest, TheAdsPanelOffersWhatItsLastRefreshFound)
{
    // A button 99 wide centred at x. The three stand 300 apart, so a tap on one cannot touch
    // another.
    const auto button = [](int x) {
        return fmt::format(
            R"({{"components": {{"RectTransform": {{"_position": [{}, 0], "_size": [99, 99]}}, "UIImage": {{}}, "Button": {{}}}}}})",
            x);
    };
    const SceneObject& panel = Build(fmt::format(R"({{
        "components": {{"Canvas": {{}}, "AdsTest": {{"_rewardedVideoButton": "./Video", "_interstitialButton": "./Ad",
                                                  "_refreshButton": "./Refresh", "_statusText": "./Status"}}}},
        "children": {{"Status": {{"components": {{"Label": {{}}}}}}, "Video": {}, "Ad": {}, "Refresh": {}}}}})",
                                                 button(-300), button(300), button(0)));
    const auto tap = [&](std::string_view name) {
        support::Finger(*this).Tap(panel.GetTransform().Find(name)->GetObject());
    };
    Step();

    // Before the first refresh the panel offers nothing, so this tap leaves no trace in the log.
    tap("Video");
    EXPECT_THAT(lines, IsEmpty());

    tap("Refresh");
    tap("Video");
    EXPECT_THAT(panel.GetComponentInChildren<Label>()->Text(), testing::HasSubstr("ReachableViaLocalAreaNetwork"));
    EXPECT_EQ(CountLogged("RewardedVideo shown correctly"), 1);

    // The panel still holds the earlier refresh, so the first tap tries to show an ad and fails.
    // The refresh then records the loss, the second tap does nothing and the count stays at 1.
    Device::FixReachability(NetworkReachability::NotReachable);
    tap("Ad");
    tap("Refresh");
    tap("Ad");
    EXPECT_EQ(CountLogged("Interstitial shown with errors"), 1);
}

TEST_F(ServicesTest, EventsAreLoggedWithTheirArguments)
{
    Analytics& analytics = Analytics::Instance();
    analytics.FirstGameStart();
    analytics.TownHallQuestClaim(2, "Wood", 5);
    analytics.AdRewardedSuggested("first");
    // Called without a placement, yet logged with "first": it is remembered from the suggestion
    // before.
    analytics.AdRewardedCompleted();

    EXPECT_THAT(lines,
                ElementsAre("ANALYTICS ► Fake FirstGameStart()", "ANALYTICS ► Fake TownHallQuestClaim(2, Wood, 5)",
                            "ANALYTICS ► Fake AdRewardedSuggested(first)",
                            "ANALYTICS ► Fake AdRewardedCompleted(first)"));
}

TEST_F(ServicesTest, GameplayTimeCountsOnlyTheForeground)
{
    const std::chrono::system_clock::time_point start(1'700'000'000s);
    const auto pauseAt = [&](std::chrono::seconds time, bool paused) {
        // The clock moves first, because the pause change measures the time at which it happens.
        Clock::Fix(start + time);
        GetEngine().SetPaused(paused);
    };
    const auto stored = [] { return Preferences::GetString(Analytics::CurrentGameplayTimeKey, "nothing"); };

    Analytics& analytics = Analytics::Instance();
    pauseAt(0s, true);
    EXPECT_EQ(stored(), "nothing") << "the count has not begun";
    pauseAt(0s, false);

    // An unreadable stored total must count as zero, so that 90 s in the foreground give exactly
    // "90".
    Preferences::SetString(Analytics::CurrentGameplayTimeKey, "damaged");
    analytics.Initialize();
    pauseAt(90s, true);
    EXPECT_EQ(stored(), "90");
    // The 600 s spent paused, from 90 to 690, are left out. The 30 s up to 720 are added to the
    // stored 90, which makes 120.
    pauseAt(690s, false);
    pauseAt(720s, true);
    EXPECT_EQ(stored(), "120");
}

TEST_F(ServicesTest, TheRemoteConfigurationSwitchesTheRatingPrompt)
{
    EXPECT_TRUE(ApplyConfig(""));
    EXPECT_FALSE(ApplyConfig("", false));
    // Upper case and the trailing space must not keep the value from being read as false.
    EXPECT_FALSE(ApplyConfig(R"("rateme_enabled": "FALSE ")"));
    // A review_mode equal to the running version turns the prompt off, even though the switch
    // itself says true.
    EXPECT_FALSE(ApplyConfig(fmt::format(R"("rateme_enabled": "true", "review_mode": "{}")", Application::Version())));

    // "0" is not accepted as a bool: the error is logged and the given value, true, stays.
    EXPECT_TRUE(ApplyConfig(R"("rateme_enabled": "0")"));
    ExpectError(R"(REMOTE CONFIG ► Error on bool value "0")");

    TakeLines();
    // Here "old" does not match the running version, so the switch decides and replaces the given
    // false.
    EXPECT_TRUE(ApplyConfig(R"("rateme_enabled": "True", "review_mode": "old")", false));
    EXPECT_THAT(lines, ElementsAre("REMOTE CONFIG ► Ready", R"(REMOTE CONFIG ► rateme_enabled = "True")",
                                   R"(REMOTE CONFIG ► review_mode = "old")", "REMOTE CONFIG ► Config applied"));
}

TEST_F(ServicesTest, TheLegalAddressesCanBeOpened)
{
    EXPECT_TRUE(Device::OpenAddress(LegalConstants::TermsOfServiceUrl()));
    EXPECT_TRUE(Device::OpenAddress(LegalConstants::PrivacyPolicyUrl()));
}

}  // namespace
}  // namespace backend
