/*
 * Lays out a dot for each level of the current map, colours the dots by the number of levels
 * completed, and swaps the world display for the level's progress. Initialize has to come before
 * Refresh, as it gives the dots the numbers that Refresh compares with that count.
 */
#include "game/ui/ui_levels.h"

#include "engine/data/type_builder.h"
#include "engine/ui/label.h"
#include "game/game.h"
#include "game/level/game_level_loader.h"
#include "game/map/map.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_info.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

int LevelCount()
{
    return Count(Ref(Game::Instance().GetGameLevelLoader())->Levels());
}

}  // namespace

void UILevels::Describe(TypeBuilder<UILevels>& type)
{
    type.Field("_worldObject", &UILevels::_worldObject).Required();
    type.Field("_levelInfo", &UILevels::_levelInfo).Required();
    type.Field("_levels", &UILevels::_levels).Required();
    type.Field("_worldText", &UILevels::_worldText).Required();
}

UILevelInfo& UILevels::LevelInfo() const
{
    return *_levelInfo;
}

void UILevels::Initialize()
{
    _worldText->SetText(fmt::format("World {}", Map::RequireCurrent().Index() + 1));

    const int levelCount = LevelCount();
    GrowTo(levelCount);
    for (int level = 0; level < levelCount; ++level) {
        UILevel& dot = DotOf(level, levelCount);
        dot.Number = level + 1;
        dot.GetObject().SetActive(true);
    }
    // With 3 levels and 5 dots, dots 0, 1 and 4 are in use, so 2 and 3 are hidden. A map of 0
    // levels skips the loop, which would otherwise start at index -1.
    for (int spare = levelCount - 1; levelCount > 0 && spare < Count(_levels) - 1; ++spare)
        At(_levels, spare)->GetObject().SetActive(false);

    ShowLevelInfo(false);
    Refresh();
}

void UILevels::Refresh()
{
    // The smaller count keeps the indices valid while there are fewer dots than levels, as before
    // GrowTo has run.
    const int levelCount = std::min(LevelCount(), Count(_levels));
    for (int level = 0; level < levelCount; ++level) {
        UILevel& dot = DotOf(level, levelCount);
        dot.SetDone(Game::Instance().LevelsCompleted() >= dot.Number);
    }
}

void UILevels::ShowLevelInfo(bool show)
{
    _levelInfo->GetObject().SetActive(show);
    _worldObject->SetActive(!show);
    if (show)
        _levelInfo->SetText(fmt::format("Level {}", Game::Instance().Data().LevelsCompleted + 1));
}

void UILevels::GrowTo(int levelCount)
{
    while (Count(_levels) < levelCount) {
        const UILevel& first = *At(_levels, 0);
        UILevel& copy = Instantiate(first, first.GetTransform().Parent());
        // The copy takes the last dot's sibling index and the place before it in the list, so the
        // last dot stays last in both.
        copy.GetTransform().SetSiblingIndex(_levels.back()->GetTransform().SiblingIndex());
        _levels.emplace(_levels.end() - 1, copy);
    }
}

UILevel& UILevels::DotOf(int level, int levelCount) const
{
    return *At(_levels, level + 1 < levelCount ? level : Count(_levels) - 1);
}

}  // namespace game
