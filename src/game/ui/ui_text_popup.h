#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "library/pooling/pool_item.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
class Label;
}  // namespace engine

namespace library {
class Billboard;
}

namespace game {

/// A pooled floating text on a canvas of its own: in the world when it has a billboard, and otherwise on the screen.
///
/// Spawn one, set its text and call Display. The animation makes it visible, and its last event returns it to the pool.
/// Pooling only hides it: it keeps its activation, its parent and its text style.
class UITextPopup final : public library::PoolItem {
public:
    enum class AnimationType { Damage = 0, Soft = 1, Block = 2 };

    static constexpr int SortingOrderBase = 12;

    AnimationType Animation() const { return _animation; }
    void SetAnimation(AnimationType animation) { _animation = animation; }
    const std::string& Text() const;
    void SetText(std::string_view text);
    float FontSize() const;
    void SetFontSize(float size);
    engine::Color TextColor() const;
    void SetTextColor(engine::Color color);
    /// Deliberately not a scale, but the animator's playback speed.
    float Size() const;
    void SetSize(float size);

    /// In the world, it is drawn above every popup displayed before it.
    void Display(float speed);

    static void Describe(engine::TypeBuilder<UITextPopup>& type);

protected:
    void OnCreate() override;
    void OnSpawn() override { SetPlaying(false); }
    void OnUnspawn() override { SetPlaying(false); }

private:
    void SetPlaying(bool playing);

    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Animator> _animator;
    AnimationType _animation = AnimationType::Damage;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<library::Billboard> _billboard;  // none on the screen
};

using TextPopupAnimation = UITextPopup::AnimationType;
ENUM_NAMES(TextPopupAnimation, Damage, Soft, Block)

}  // namespace game
