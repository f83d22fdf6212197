#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "library/fx/billboard.h"
#include "library/pooling/pool_item.h"

namespace battle {

class BattleActor;
struct HitResult;

/// The amount or word that floats up from an actor who is hit or healed. Its animation ends by calling Unspawn.
///
/// A pooled copy stays active under the world-space UI, and is merely transparent.
class UIHitPopup final : public library::PoolItem {
public:
    static constexpr int SortingOrderBase = 10;
    static constexpr int IDDamage = engine::AnimationId("Damage");
    static constexpr int IDSoft = engine::AnimationId("Soft");
    static constexpr int IDBlock = engine::AnimationId("Block");
    static constexpr int IDRegen = engine::AnimationId("Regen");

    /// Spawns the popup that suits the hit. Those that follow each other closely on one actor are stacked.
    static UIHitPopup& Display(const BattleActor& target, engine::Vector3 direction, const HitResult& hitResult);
    /// Shows a copy whose text the caller has set. The speed stays on the copy.
    void Display(const BattleActor& target, int animationHash, float animationSpeed);

    int SortingOrder() const { return _canvas->SortingOrder(); }
    void SetSortingOrder(int order) { _canvas->SetSortingOrder(order); }
    const std::string& Text() const { return _text->Text(); }
    void SetText(std::string_view text) { _text->SetText(text); }
    float FontSize() const { return _text->FontSize(); }
    void SetFontSize(float size) { _text->SetFontSize(size); }

    static void Describe(engine::TypeBuilder<UIHitPopup>& type);

protected:
    void OnCreate() override;
    void OnSpawn() override {}
    void OnUnspawn() override;

private:
    void DisplayHelper(const BattleActor& target, engine::Vector3 direction, const HitResult& hitResult);
    void TakeSortingOrder();
    /// Half the actor's height above its centre.
    static engine::Vector3 BasePosition(const BattleActor& target);
    /// Raised over an enemy.
    static engine::Vector3 Lifted(const BattleActor& target, engine::Vector3 position);
    int TakeStackSlot(const BattleActor& target);
    void SetShown(bool shown);

    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Animator> _animator;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<library::Billboard> _billboard;
    int _targetID = 0;  // of the actor on whose stack it lies
    float _startTime = -engine::Infinity;
};

}  // namespace battle
