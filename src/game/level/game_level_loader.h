#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class GameLevel;

/// Holds a map's levels, and activates the one that follows those completed. It comes and goes with its map.
class GameLevelLoader final : public engine::Component {
public:
    const std::vector<engine::Ref<GameLevel>>& Levels() const { return _levels; }
    bool IsLastLevel() const;
    /// Only the first time round: the maps repeat, and the map index goes on growing.
    bool IsLastMap() const;

    void ReloadLevel();
    /// Also changes the map, when another has been unlocked.
    void LoadNextLevel();
    void ChangeMap();

    static void Describe(engine::TypeBuilder<GameLevelLoader>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    std::vector<engine::Ref<GameLevel>> _levels;
    int _mapIndex = 0;
};

}  // namespace game
