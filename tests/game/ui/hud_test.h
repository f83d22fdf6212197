#pragma once

#include "engine/ui/label.h"
#include "support/finger.h"
#include "support/game/game_test.h"

namespace game {

/// The shipped HUD, used as a player uses it. Paths start at its screen canvas.
class HUDTest : public support::GameTest {
protected:
    /// Long enough for a screen to have animated in, and for a tutorial's next step to show.
    static constexpr float SettlingTime = 1.6f;

    void BootWith(int coins, int levelsCompleted)
    {
        StoreSave(fmt::format(R"({{"UnlockedMapCount": 0, "AppRatingRequestTimeLeft": 600,
                                   "Coin": {}, "LevelsCompleted": {}}})",
                              coins, levelsCompleted));
        Boot();
        Run(SettlingTime);
    }

    static engine::SceneObject& Part(std::string_view path)
    {
        engine::Transform* part = UI().ScreenSpaceOverlayTransform().Find(path);
        if (!part)
            engine::Fail("The HUD has no {}", path);
        return part->GetObject();
    }

    template <class T>
    static T& Part(std::string_view path)
    {
        return *engine::Ref(Part(path).GetComponent<T>());
    }

    static bool Shows(std::string_view path) { return Part(path).IsActiveInHierarchy(); }
    static std::string TextOf(std::string_view path) { return Part<engine::Label>(path).Text(); }

    /// The texts that show at and below `path`.
    static std::vector<std::string> TextsOn(std::string_view path)
    {
        std::vector<std::string> texts;
        for (const engine::Ref<engine::Label>& label : Part(path).GetComponentsInChildren<engine::Label>())
            texts.push_back(label->Text());
        return texts;
    }

    void Press(const engine::SceneObject& object)
    {
        support::Finger(*this).Tap(object);
        Run(SettlingTime);
    }
    void Press(std::string_view path) { Press(Part(path)); }
};

}  // namespace game
