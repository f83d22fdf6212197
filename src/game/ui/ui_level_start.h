#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UITutorialInteractive;

/// The screen before a level: Play, and the way to the upgrades. It starts an upgrade tutorial when one is due.
class UILevelStart final : public engine::Component {
public:
    engine::Button& PlayButton() const;
    engine::Button& UpgradeButton() const;

    static void Describe(engine::TypeBuilder<UILevelStart>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static engine::Routine ShowUpgrades(engine::Ref<UILevelStart> screen);

    void Play();
    void StartDueTutorial();

    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<UITutorialInteractive> _arrowUpgradeTutorial;
    engine::Ref<UITutorialInteractive> _mergeUpgradeTutorial;
};

}  // namespace game
