#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Label;
class RectTransform;
class UIImage;
}  // namespace engine

namespace battle {

class BattleActor;

/// Shows an actor's name, health and stamina on a canvas of its own, which needs a CanvasGroup; every other part is
/// optional. A second bar trails behind the health, and the stamina is one segment for each point.
///
/// It is unseen until the health changes, and again at full health. Bars shrink by their right anchor alone, so each is
/// anchored at the left of its area.
class UIHealthBar : public engine::Component {
public:
    static constexpr float StaminaBlinkPeriod = 0.2f;  // seconds

    BattleActor* GetBattleActor() const;
    /// None unbinds the bar.
    virtual void SetBattleActor(BattleActor* battleActor);

    engine::Vector2 SizeDelta() const;
    void SetSizeDelta(engine::Vector2 size);
    /// A selected bar is drawn over the others.
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool isSelected);

    static void Describe(engine::TypeBuilder<UIHealthBar>& type);

protected:
    /// A destroyed actor still counts as bound, to be let go by none.
    bool IsBoundTo(const BattleActor* battleActor) const;
    /// Takes the actor's values at once, unseen and with nothing left to catch up.
    void Restart();
    virtual void BattleActorStateChanged(BattleActor& sender);

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    struct StaminaSegment {
        engine::Ref<engine::RectTransform> Rect;
        engine::Ref<engine::UIImage> Image;
        float Velocity = 0.0f;
    };

    void BattleActorStatsChanged(BattleActor& sender);
    void BattleActorUnspawned(BattleActor& sender);

    engine::CanvasGroup& Group() const;
    engine::RectTransform& HealthFill() const;
    float HealthRatio() const;
    int SortingOrder() const;

    void UpdateDisplay();
    void UpdateValue();
    void SetHealth();
    void UpdateHealth();
    void SettleHealthFade();

    void SetStamina();
    void LayOutSeparators(int count);
    void LayOutSegments(int count);
    void UpdateStamina();
    /// Where the right edge of a segment belongs.
    float SegmentEnd(int index) const;
    void ColorSegments(engine::Color color);

    engine::Color _noFatigueColor = engine::Colors::White;
    engine::Color _highFatigueColor1{1.0f, 0.3f, 0.3f};
    engine::Color _highFatigueColor2{1.0f, 0.3f, 0.3f};
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::UIImage> _healthImage;
    engine::Ref<engine::RectTransform> _healthFade;  // needed with the image
    engine::Ref<engine::Label> _healthValueText;
    engine::Ref<engine::Label> _nameText;
    engine::Ref<engine::RectTransform> _staminaFill;  // these two are copied, and stay hidden themselves
    engine::Ref<engine::RectTransform> _staminaSeparator;

    engine::Ref<BattleActor> _battleActor;
    std::vector<StaminaSegment> _staminaSegments;
    std::vector<engine::Ref<engine::RectTransform>> _staminaSeparators;
    float _hpFadeStartTime = engine::Infinity;  // infinity while the trailing bar rests
    float _smoothHealthFadeVelocity = 0.0f;
    engine::Tween _deathFade;
    bool _isSelected = false;
};

}  // namespace battle
