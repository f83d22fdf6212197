/*
 * Plays the game for a campaign, by touches made with Finger. Play loops until the campaign is
 * over and gives one turn at a time to the monkey or to TakeTurn, which serves the greedy and the
 * idle player. Outside a play a turn looks for the most wanted button in reach; inside one it
 * swipes or waits. The campaign's own checks run as frames are stepped, so a turn asks IsOver
 * again where it has run frames and still means to press something.
 */
#include "autoplay/players.h"

#include "autoplay/strategy.h"
#include "engine/math/random.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointers.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/cube_unit.h"
#include "game/game.h"
#include "game/map/map.h"
#include "game/player_grid.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"
#include "game/ui/ui_tutorial_interactive_step.h"
#include "game/ui/ui_upgrade.h"
#include "game/ui/ui_upgrade_item.h"
#include "support/finger.h"

namespace autoplay {

using namespace engine;
using namespace game;
using support::Finger;

namespace {

// Half a second at 60 frames a second.
constexpr int FramesPerSwipe = 30;
constexpr int DragFrames = 8;
constexpr float ReadingTime = 1.5f;  // seconds before each tap on a menu

/// A finger on its middle would press it.
bool IsWithinReach(const Control& control)
{
    // The hit test gives the topmost graphic at the control's point. If that belongs to another
    // control, such as a popup lying over this one, or there is none, a touch would not arrive
    // here.
    if (!control.IsUsable())
        return false;
    const Graphic* top = Pointers::HitTest(support::ScreenPointOf(control.GetObject()));
    return top && top->GetComponentInParent<Control>() == &control;
}

// Builds the vector from the direction's share of each axis: one with distance 1 along x and 0
// along y gives (1, 0).
Vector2 Towards(Direction direction)
{
    return {DistanceAlong(direction, {1.0f, 0.0f}), DistanceAlong(direction, {0.0f, 1.0f})};
}

// Null when the panel has no row of this type; PressWantedButton skips nulls.
const Button* BuyButtonOf(UpgradeType type)
{
    for (const Ref<UIUpgradeItem>& row : GameUI::Instance().GetUpgrade().GetComponentsInChildren<UIUpgradeItem>()) {
        if (row->Type() == type)
            return &row->BuyButton();
    }
    return nullptr;
}

/// The buttons that a person would press now, the most wanted first. Most of them are not on the screen.
std::vector<const Button*> WantedButtons(bool buysUpgrades)
{
    const GameUI& ui = GameUI::Instance();
    std::vector<const Button*> wanted{&ui.AppRatingRequestPopup().NoButton(), &ui.GetUILevelEnd().NextButton(),
                                      &ui.GetUILevelFailed().RetryButton()};
    if (buysUpgrades) {
        if (const auto* step = ui.GetComponentInChildren<UITutorialInteractiveStep>())
            wanted.push_back(step->Target().GetComponent<Button>());
        // The Buy button comes first. While the panel is closed it is out of reach, so the button
        // that opens the panel is pressed instead, and a later turn buys.
        if (const std::optional<UpgradeType> type = ChooseUpgrade()) {
            wanted.push_back(BuyButtonOf(*type));
            if (!ui.GetUpgrade().GetObject().IsActiveSelf())
                wanted.push_back(&ui.GetUILevelStart().UpgradeButton());
        }
    }
    // Close and Play come last, so the panel is left and a level started just when nothing above
    // can be pressed.
    wanted.push_back(&ui.GetUpgrade().CloseButton());
    wanted.push_back(&ui.GetUILevelStart().PlayButton());
    return wanted;
}

void PressWantedButton(Campaign& campaign, bool buysUpgrades)
{
    for (const Button* button : WantedButtons(buysUpgrades)) {
        if (button && IsWithinReach(*button)) {
            Finger(campaign).Tap(*button);
            return;
        }
    }
}

void SwipeSensibly(Campaign& campaign)
{
    std::optional<Direction> swipe;
    if (Game::Instance().Energy() >= PlayerGrid::EnergyCost)
        swipe = ChooseSwipe(Map::RequireCurrent().Grid().Ranks(), CubeUnit::RankMax());
    // With too little energy or no possible move it waits 8 frames and then looks again, rather
    // than a full swipe's 30.
    if (!swipe) {
        campaign.Step(DragFrames);
        return;
    }

    // On a 1080x1920 screen the drag starts at (540, 576) and covers 270 pixels, a quarter of the
    // width.
    const Vector2 start = Vector2(Screen::Size()) * Vector2(0.5f, 0.3f);
    Finger(campaign).Drag(start, start + Towards(*swipe) * (0.25f * static_cast<float>(Screen::Width())), DragFrames);
    // Waits 20 more frames: with the 8 of the drag and 2 set aside for the rest of the touch, a
    // swipe takes 30.
    campaign.Step(FramesPerSwipe - DragFrames - 2);
}

void TakeTurn(Campaign& campaign, bool swipes, bool buysUpgrades)
{
    // The rating prompt can come up in the middle of a play.
    const bool isAsked = GameUI::Instance().AppRatingRequestPopup().GetObject().IsActiveInHierarchy();
    if (!campaign.IsPlaying() || isAsked) {
        // Running on may reach a limit or quit the game, hence the second look at IsOver before
        // the press.
        campaign.Run(ReadingTime);
        if (!campaign.IsOver())
            PressWantedButton(campaign, buysUpgrades);
    } else if (swipes) {
        SwipeSensibly(campaign);
    } else {
        campaign.Step(FramesPerSwipe);
    }
}

// Draws its choices from a generator of its own, so the same seed gives the same sequence of draws
// however often the game uses Random.
class Monkey {
public:
    Monkey(Campaign& campaign, int seed) : _campaign(campaign), _random(seed) {}

    void TakeTurn()
    {
        // Of 100 whims, 45 drag, 15 tap a point, 12 tap a control, 10 press a wanted button, 8
        // disturb, and 10 wait for up to two seconds.
        const int whim = _random.Range(0, 100);
        if (whim < 45)
            Drag(_random.Value() < 0.2f);
        else if (whim < 60)
            Finger(_campaign).Tap(AnyPoint());
        else if (whim < 72)
            TapAnyControl();
        else if (whim < 82)
            PressWantedButton(_campaign, true);
        else if (whim < 90)
            Disturb();
        else
            _campaign.Run(_random.Range(0.0f, 2.0f));
    }

private:
    Vector2 AnyPoint()
    {
        // Drawn in its own statement, because C++ does not fix the order in which arguments are
        // evaluated. Two draws in one call could swap x and y between compilers.
        const float x = _random.Value();
        return Vector2(x, _random.Value()) * Vector2(Screen::Size());
    }

    void Drag(bool isDisturbed)
    {
        Finger finger(_campaign);
        finger.Down(AnyPoint());
        const int frames = _random.Range(1, 15);
        finger.MoveTo(AnyPoint(), frames);
        // Comes while the first finger is still down, so the disturbance falls into the middle of
        // a drag.
        if (isDisturbed)
            Disturb();
        finger.Up();
    }

    void TapAnyControl(int finger = 0)
    {
        if (_campaign.IsOver())
            return;
        // Gathers the controls afresh, then drops those out of reach. The list may end up empty,
        // and then no tap is made.
        std::vector<Ref<Control>> controls = Scene::FindComponents<Control>();
        std::erase_if(controls, [](const Ref<Control>& control) { return !IsWithinReach(*control); });
        if (!controls.empty())
            Finger(_campaign, finger).Tap(*At(controls, _random.Range(0, Count(controls))));
    }

    void Disturb()
    {
        // The touches use finger 1, as finger 0 may be held down by Drag. Case 2 is a hitch, one
        // frame of 0.05 to 1 second; the default loses focus, pauses and resumes before the next
        // frame.
        switch (_random.Range(0, 4)) {
        case 0: return TapAnyControl(1);
        case 1: return Finger(_campaign, 1).Tap(AnyPoint());
        case 2: return _campaign.Step(1, _random.Range(0.05f, 1.0f));
        default:
            Input::FeedFocusLost();
            _campaign.GetEngine().SetPaused(true);
            _campaign.GetEngine().SetPaused(false);
            return _campaign.Step();
        }
    }

    Campaign& _campaign;
    RandomGenerator _random;
};

}  // namespace

void Play(Campaign& campaign, const Options& options)
{
    const bool isGreedy = options.Player == "greedy";
    Monkey monkey(campaign, options.Seed);
    while (!campaign.IsOver()) {
        // The idle player takes the same turns as the greedy one, with swiping and buying both
        // off.
        if (options.Player == "monkey")
            monkey.TakeTurn();
        else
            TakeTurn(campaign, isGreedy, isGreedy && options.BuysUpgrades);
    }
}

}  // namespace autoplay
