#pragma once

#include "engine/tweens/tween.h"
#include "library/debug/ui_debug_panel.h"

namespace game {

/// The game's developer commands.
class UIGameDebug final : public library::UIDebugPanel {
public:
    void KillAllTweens() const;
    /// Switches between a view of the whole map and the normal one.
    void ToggleMap();

    static void Describe(engine::TypeBuilder<UIGameDebug>& type);

protected:
    void ListMethods(MethodTable& table) override;
    /// Forgets the settings and the tutorials too, and quits.
    void DeleteSave() const;

private:
    std::optional<engine::Vector3> _normalTargetPosition;  // while the whole map shows
    engine::Tween _overviewMove;
};

}  // namespace game
