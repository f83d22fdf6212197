#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class UIImage;
}  // namespace engine

namespace game {

/// One dot of the level track.
class UILevel final : public engine::Component {
public:
    static constexpr engine::Color DoneColor = engine::Color(66, 173, 255, 255) / 255.0f;
    static constexpr engine::Color ToDoColor = engine::Color(137, 137, 137, 255) / 255.0f;

    /// Of the level that the dot stands for, from 1.
    int Number = 0;

    bool IsDone() const { return _isDone; }
    void SetDone(bool done);

    static void Describe(engine::TypeBuilder<UILevel>& type);

private:
    engine::Ref<engine::UIImage> _fillImage;
    bool _isDone = false;
};

}  // namespace game
