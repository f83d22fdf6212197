#pragma once

#include "battle/actions/ability_cursor_shape_type.h"
#include "battle/actions/battle_action.h"
#include "battle/effects/effect_tags.h"
#include "battle/ui/ability_cursor.h"
#include "library/utils/min_max_float.h"

namespace battle {

struct StatsModifiers;

/// An action whose settings are plain data. It keeps the progress of its cast, which drains while the source does not
/// cast and carries over into the source's next life.
///
/// When it is bound it makes up to two ground cursors, which it owns: an aim for the player's team, and a danger for
/// any team.
class AbilityActionBase : public BattleAction {
public:
    /// The bundle that is on the source while the ability executes, or null.
    virtual const StatsModifiers* GetStatsModifiers() const { return nullptr; }
    AbilityCursor* AimCursor() const { return _aimCursor.Get(); }
    AbilityCursor* DangerCursor() const { return _dangerCursor.Get(); }

    float DecisionWeight() const override { return _decisionWeight; }
    float CurrentCastTime() const override { return _currentCastTime; }
    void SetSource(BattleActor* source) override;
    /// A cast in its last second is never delayed.
    void DelayCast(float duration) override;

    ActionAimMode AimMode() const override { return _aimMode; }
    float CastTime() const override { return _castTime; }
    float MinRange() const override { return static_cast<float>(_range.x); }
    float MaxRange() const override { return static_cast<float>(_range.y); }
    float AngularRange() const override { return 30.0f; }
    ActionMovementConstraint MovementConstraint() const override { return ActionMovementConstraint::All; }
    ActionLineOfSightConstraint LineOfSightConstraint() const override { return _lineOfSightConstraint; }
    float RecoveringDuration() const override { return 1.0f; }
    float SPCost() const override { return _spCost; }
    /// Deliberately a new draw at every call, so readiness can flicker inside the range.
    float CooldownDuration() const override;
    bool SetCooldownAtStart() const override { return _setCooldownAtStart; }
    bool AimAlwaysSeeTarget() const override { return _aimAlwaysSeeTarget; }
    bool AimPredictPosition() const override { return _aimPredictPosition; }
    bool AimAvoidObstacles() const override { return _aimAvoidObstacles; }
    engine::Vector2 AimRandomRadius() const override { return _aimRandomRadius; }
    float StopTargetAimingDuration() const override { return _stopTargetAimingDuration; }
    /// By the effect tags of the source and of the character.
    bool CanTarget(BattleActor& character) const override;
    bool Aim(engine::Vector3 targetPosition, bool cancelling) override;

    static void Describe(engine::TypeBuilder<AbilityActionBase>& type);

protected:
    void UpdatePreExecutingStep() override;
    void OnActionStepChanged(ActionStep previousStep) override;

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    enum class CursorRole { Aim, Danger };

    void UpdateCast();

    void CreateCursors(const BattleActor& source);
    AbilityCursor* CreateCursor(CursorRole role);
    AbilityCursor* CopyShape(CursorRole role);
    void DestroyCursors();
    AbilityCursorDisplayState AimState(bool isUsable) const;
    void UpdateAimCursor(bool isUsable);
    void UpdateDangerCursor();
    void UpdateCursorsForStep();

    float _castTime = -1.0f;  // seconds; 0 or less needs no cast
    float _spCost = 0.0f;
    library::MinMaxFloat _cooldownDurationMinMax;
    bool _setCooldownAtStart = false;
    float _decisionWeight = 1.0f;
    ActionLineOfSightConstraint _lineOfSightConstraint = ActionLineOfSightConstraint::LowHighObstacles;
    engine::Vector2Int _range{0, 20};  // the least and the most
    MatchingEffectTags _requiredTagsOnSource;
    MatchingEffectTags _forbiddenTagsOnSource;
    MatchingEffectTags _requiredTagsOnTarget;
    MatchingEffectTags _forbiddenTagsOnTarget;

    ActionAimMode _aimMode = ActionAimMode::Direction;
    float _stopTargetAimingDuration = engine::Infinity;
    bool _aimAlwaysSeeTarget = false;
    bool _aimPredictPosition = false;
    bool _aimAvoidObstacles = false;
    engine::Vector2 _aimRandomRadius{0.0f, 0.0f};

    AbilityCursorShapeType _cursorShapeType = AbilityCursorShapeType::None;
    bool _usesHighlight = true;
    AbilityCursor::HighlightingModeType _highlightingMode = AbilityCursor::HighlightingModeType::Uniform;
    engine::Ref<CharacterAreaHit> _characterAreaHitHighlighter;
    bool _highlightFlying = true;
    float _angle = 0.0f;   // of a cone, in degrees
    float _radius = 0.0f;  // of a circle; cones, rings and arrows reach as far as the ability
    float _width = 0.0f;   // of a rectangle, a ring or an arrow
    float _length = 0.0f;  // of a rectangle
    AbilityCursorDangerDisplay _dangerDisplay = AbilityCursorDangerDisplay::None;

    float _currentCastTime = 0.0f;
    engine::Ref<AbilityCursor> _aimCursor;
    engine::Ref<AbilityCursor> _dangerCursor;
};

}  // namespace battle
