#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

#include <memory>

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace library {
class RepeatButton;
}

namespace game {

class IItem;

/// A counter: an item's icon and its count, which runs up or down to each new value. Hidden while it has no item.
class UIItem final : public engine::Component {
public:
    static constexpr float TimePerItem = 0.07f;          // seconds
    static constexpr float MaxAnimationDuration = 1.5f;  // seconds

    /// The game time at which the last change has finished showing.
    float AnimationEndTime = 0.0f;

    const std::shared_ptr<IItem>& GetItem() const { return _item; }
    void SetItem(std::shared_ptr<IItem> item);

    /// The item's true count, which the number on screen may still be running towards.
    int Count() const;
    /// Needs an item.
    void SetCount(int count);
    void SetCountInstant(int count);

    static float GetAnimationDuration(double countDifference);

    library::RepeatButton* GetRepeatButton() const;
    engine::Transform& IconTransform() const;
    engine::Transform& TextTransform() const;

    static void Describe(engine::TypeBuilder<UIItem>& type);

protected:
    void OnCreate() override;

private:
    void ShowNumber(int number);

    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::Label> _countText;
    engine::Ref<library::RepeatButton> _repeatButton;  // optional

    std::shared_ptr<IItem> _item;
    int _count = 0;  // on screen
    engine::Tween _tween;
    float _tweenDuration = 0.0f;
};

}  // namespace game
