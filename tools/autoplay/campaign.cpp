/*
 * Runs the game in a sandbox and watches it frame by frame. OnFrameEnded turns a noted error into
 * a failure, then follows the game state to see plays begin and end, and after that takes
 * screenshots and measures stalls. These steps share _play, which is set while a play runs and
 * empty in the menu, so FollowPlay has to come before the two steps that read it. Logged errors
 * just leave a text in _firstError until the next check throws it. Finish prints the totals and
 * quits the engine.
 */
#include "autoplay/campaign.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/rendering/bitmap.h"
#include "engine/rendering/graphics.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "game/register.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_tutorial_interactive_step.h"
#include "game/ui/ui_upgrade.h"

#include <algorithm>
#include <numeric>

namespace autoplay {

using namespace engine;
using namespace game;
using battle::Battle;

namespace {

bool IsShowing(const Component& screen)
{
    return screen.GetObject().IsActiveInHierarchy();
}

bool IsBoss(const Ref<battle::BattleActor>& enemy)
{
    return enemy->Stats().Rank == battle::GameCharacterRank::Boss;
}

/// "loading 1.0, shaders 2.0, pools 3.0", in milliseconds.
std::string DescribeCosts(const std::array<double, FrameCosts::KindCount>& costs)
{
    const auto ms = [&](FrameCost kind) { return 1000.0 * costs[static_cast<std::size_t>(kind)]; };
    return fmt::format("loading {:.1f}, shaders {:.1f}, pools {:.1f}", ms(FrameCost::Loading),
                       ms(FrameCost::ShaderCompiling), ms(FrameCost::PoolGrowth));
}

}  // namespace

// The base class is initialized before _options, so it reads options.DataFolder before options is
// moved from. The body has to use _options, since options is empty by then.
Campaign::Campaign(Options options) : Sandbox(RegisterGame, options.DataFolder), _options(std::move(options))
{
    // Subscribed before the scene loads, so errors logged while loading count as well.
    Log::MessageReceived().Add(*this, &Campaign::NoteMessage);
    // Seeded before the scene loads, so whatever loading draws from Random follows from the seed
    // too.
    Random::Seed(_options.Seed);
    Screen::SetResolution(_options.Screen.x, _options.Screen.y);
    if (!_options.ScreenshotFolder.empty())
        std::filesystem::create_directories(_options.ScreenshotFolder);
    // Both pictures and stall reports need something drawn. Drawing in every frame is asked for
    // with the stall report alone.
    if (!_options.ScreenshotFolder.empty() || _options.FindsStalls) {
        Window::Open({.Offscreen = true});
        Graphics::SetDrawsEveryFrame(_options.FindsStalls);
    }

    Scene::Load("scenes/main.json");
    Device::AddressOpened().Add(Game::Instance(), [](std::string_view address) { Log::Info("Opened {}", address); });
    Graphics::WarmUp();
    Step();
    FrameCosts::Take();  // what starting cost is not a stall in play
    // Restarts the frame clock, so the first measured frame is not charged with loading and
    // warming up.
    _frameEnd = std::chrono::steady_clock::now();
}

bool Campaign::IsOver()
{
    // A given number of plays is the sole measure when there is one: with Plays at 5, winning the
    // last map earlier does not end the run. At 0, the run ends with that win or after 60 plays.
    const bool hasPlayedEnough =
        _options.Plays > 0 ? _playCount >= _options.Plays : _hasWonLastMap || _playCount >= DefaultPlays;
    return GetEngine().HasQuit() || hasPlayedEnough ||
           (_options.Minutes > 0.0f && Time::Now() >= _options.Minutes * 60.0f);
}

void Campaign::Finish()
{
    // A play counts as over in the first menu frame, while the picture of its end screen needs up
    // to a second of showing.
    if (!_options.ScreenshotFolder.empty())
        Run(2.0f);  // for the last screen to come to rest
    fmt::print(stderr, "{} plays; the best cube had rank {}\n", _playCount, _topRank);
    if (_options.FindsStalls) {
        fmt::print(stderr, "{} frames in play, {} of them stalled; the most that one lost was {:.1f} ms\n",
                   _framesInPlay, _stallCount, 1000.0 * _mostLost);
        // The driver's own compiling at a first draw shows only here, as time that none of the kinds explains.
        fmt::print(stderr, "the longest frame in play took {:.1f} ms: {}\n", 1000.0 * _longestFrame,
                   DescribeCosts(_longestFrameCosts));
    }
    GetEngine().SetPaused(true);
    GetEngine().Quit();
    // Checked last, so an error logged while quitting still fails the run.
    RequireNoError();
}

void Campaign::OnFrameEnded()
{
    RequireNoError();
    // The steps below reach for the game's instances, so they stop once the engine has quit.
    if (GetEngine().HasQuit())
        return;
    FollowPlay();
    if (!_options.ScreenshotFolder.empty())
        TakeDueScreenshots();
    if (_options.FindsStalls)
        NoteStalls();
}

// Runs inside whatever code logged the message, so it just records, and RequireNoError throws
// later from a known place. Plain logs and warnings pass; of the rest the first is kept, and later
// ones are dropped.
void Campaign::NoteMessage(std::string_view message, std::string_view trace, LogType type)
{
    if (type != LogType::Log && type != LogType::Warning && _firstError.empty())
        _firstError = fmt::format("{}\n  {}", message, trace);
}

void Campaign::RequireNoError() const
{
    if (!_firstError.empty())
        Fail("The game logged an error in frame {}: {}", Time::FrameCount(), _firstError);
}

// Derives the plays from the game state: the first frame outside the menu starts one, and the
// first frame back in the menu ends it. Both states have a time limit, so a stuck game fails
// instead of running forever.
void Campaign::FollowPlay()
{
    const Game& game = Game::Instance();
    if (game.GetGameState() == GameState::Menu) {
        EndPlay();
        // Unscaled time runs on even when game time is slowed or stopped. Before the first play
        // the menu counts from time 0.
        if (Time::PreciseUnscaledNow() - _menuStartTime > LongestMenu)
            Fail("No way leads from the screen after play {} to the next", _playCount);
        return;
    }

    // Both indices count from 0, so map 0 with 2 levels completed reads 1-3. The 1LL widens the
    // sum, which keeps the largest int from overflowing.
    if (!_play)
        _play = Play{game.MapIndex() + 1LL, game.LevelsCompleted() + 1LL, Time::PreciseNow()};
    _play->PeakEnemies = std::max(_play->PeakEnemies, Count(Battle::Instance().EnemyCharacters()));
    if (Time::PreciseNow() - _play->StartTime > LongestPlay)
        Fail("The play of {}-{} does not end", _play->Map, _play->Level);
}

void Campaign::EndPlay()
{
    // FollowPlay calls this in each menu frame, and all but the first one after a play stop here.
    if (!_play)
        return;
    const Play play = *_play;
    _play.reset();
    const Game& game = Game::Instance();
    // The end screen's own active flag tells a victory; a play that ends without it is a defeat.
    const bool isVictory = GameUI::Instance().GetUILevelEnd().GetObject().IsActiveSelf();
    fmt::print("{}-{} {} seconds={} wall={} coins={} peak-enemies={} objects={} routines={} tweens={} handlers={}\n",
               play.Map, play.Level, isVictory ? "victory" : "defeat", RoundToInt(Time::PreciseNow() - play.StartTime),
               Map::RequireCurrent().GetWall().GetBattleActor().HP(), game.Coin(), play.PeakEnemies,
               Scene::ObjectCount(), Routines::RunningCount(), Tweens::ActiveCount(), EventBase::LiveHandlerCount());
    // Output to a pipe or file is buffered, so flushing gets the line out even if the run fails
    // later.
    std::fflush(stdout);

    ++_playCount;
    _topRank = std::max(_topRank, std::ranges::max(Map::RequireCurrent().Grid().Ranks()));
    _hasWonLastMap |= isVictory && game.UnlockedMapCount() >= Count(GameResources::Instance().Maps());
    _menuStartTime = Time::PreciseUnscaledNow();
}

// Takes the costs and moves the clock on before it looks at _play, so what a menu frame lost is
// never charged to the next play.
void Campaign::NoteStalls()
{
    const auto frameEnd = std::chrono::steady_clock::now();
    // The exchange stores this frame's end and yields the previous one, so the span includes the
    // player's own work between two frames.
    const double frameSeconds = std::chrono::duration<double>(frameEnd - std::exchange(_frameEnd, frameEnd)).count();
    const std::array<double, FrameCosts::KindCount> costs = FrameCosts::Take();
    if (!_play)
        return;

    ++_framesInPlay;
    // Goes by the whole duration, not by the loss, so the longest frame need not be a stall.
    if (frameSeconds > _longestFrame) {
        _longestFrame = frameSeconds;
        _longestFrameCosts = costs;
    }
    const double lost = std::accumulate(costs.begin(), costs.end(), 0.0);
    _mostLost = std::max(_mostLost, lost);
    // The kinds are summed: 6 ms of loading and 5 ms of shaders make a stall, while a 50 ms frame
    // that lost 8 ms does not.
    if (lost <= StallSeconds)
        return;
    ++_stallCount;
    fmt::print(stderr, "stall in {}-{} at {:.1f} s: the frame took {:.1f} ms, {}\n", _play->Map, _play->Level,
               Time::PreciseNow() - _play->StartTime, 1000.0 * frameSeconds, DescribeCosts(costs));
}

void Campaign::TakeDueScreenshots()
{
    constexpr float Settled = 1.0f;  // seconds
    const GameUI& ui = GameUI::Instance();
    ShootOnce("start", IsShowing(ui.GetUILevelStart()), Settled);
    ShootOnce("victory", IsShowing(ui.GetUILevelEnd()), Settled);
    ShootOnce("defeat", IsShowing(ui.GetUILevelFailed()), Settled);
    ShootOnce("upgrades", IsShowing(ui.GetUpgrade()), 0.5f * Settled);
    ShootOnce("rating", IsShowing(ui.AppRatingRequestPopup()), 0.5f * Settled);
    ShootOnce("settings", ui.GetComponentInChildren<UISettings>() != nullptr, 0.5f * Settled);
    ShootOnce("tutorial", ui.GetComponentInChildren<UITutorialInteractiveStep>() != nullptr, 0.4f * Settled);
    ShootOnce("swipe-hint", ui.SwipeTutorial().IsActiveInHierarchy(), 0.5f * Settled);
    if (!_play)
        return;

    // A battle looks its best in a later level, once the board has filled and a wave is on its way.
    const Battle::ActorList& enemies = Battle::Instance().EnemyCharacters();
    // Later maps need more enemies for a picture: map 2 asks for 3 + 2 = 5 of them, more than 20
    // seconds into the play.
    const bool isUnderWay = Time::PreciseNow() - _play->StartTime > 20.0 && Count(enemies) >= 3 + _play->Map;
    ShootOnce(fmt::format("map-{}", _play->Map), _play->Level >= 3 && isUnderWay, 0.5f * Settled);
    ShootOnce(fmt::format("boss-{}", _play->Map), std::ranges::any_of(enemies, IsBoss), 2.0f * Settled);
}

void Campaign::ShootOnce(const std::string& name, bool isShowing, float settlingSeconds)
{
    float& shown = _secondsShown[name];
    // Hiding resets the count, so the time has to pass in one unbroken showing.
    shown = isShowing ? shown + Time::UnscaledDelta() : 0.0f;
    // The name is inserted once the time is reached, and insert reports true just the first time,
    // which makes one picture for each name.
    if (shown >= settlingSeconds && _taken.insert(name).second)
        Graphics::Capture().SavePng(_options.ScreenshotFolder / (name + ".png"));
}

}  // namespace autoplay
