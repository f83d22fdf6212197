#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Label;
}  // namespace engine

namespace game {

class UILevel;
class UILevelInfo;

/// The level track: the map's number and a dot for each of its levels, or, during play, that level's progress.
class UILevels final : public engine::Component {
public:
    UILevelInfo& LevelInfo() const;

    /// Builds the track for the current map. Spare dots are hidden, and missing ones copied from the first.
    void Initialize();
    /// Recolours the dots from the count of levels completed.
    void Refresh();
    void ShowLevelInfo(bool show);

    static void Describe(engine::TypeBuilder<UILevels>& type);

private:
    void GrowTo(int levelCount);
    UILevel& DotOf(int level, int levelCount) const;

    engine::Ref<engine::SceneObject> _worldObject;
    engine::Ref<UILevelInfo> _levelInfo;
    std::vector<engine::Ref<UILevel>> _levels;  // the last always stands for the map's last level
    engine::Ref<engine::Label> _worldText;
};

}  // namespace game
