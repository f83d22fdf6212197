#pragma once

#include <vector>

#include "battle/effects/effect_tags.h"
#include "engine/core/enum_names.h"
#include "engine/navigation/nav_path.h"
#include "engine/scene/component.h"

namespace battle {

class Battle;
class BattleActor;
class UIThreatMeter;
enum class ThreatState;
struct HitResult;

/// Tells an actor whom to fight. Those it sees and those who hit it gain threat, and the first to reach the threshold
/// is its aggro target until that threat has worn off.
class BattleActorThreat final : public engine::Component {
public:
    enum class Aggressivity { None = 0, Low = 1, Average = 2, High = 3, Infinity = 4 };

    /// Threat a second.
    struct Coefficients {
        float Increase;
        float Decrease;
    };

    /// Sight raises threat no further; hits do.
    static constexpr float ConvergenceValue = 1.0f;
    static constexpr float DefaultIgnoreDuration = 3.0f;
    static constexpr float AggroThreshold = 1.0f;
    static constexpr float AbandonnedThreshold = 0.5f;
    /// For so long after the target's last hit, only the player can draw the aggro by hitting.
    static constexpr float ThreatTargetSwitchTime = 2.0f;
    static constexpr float AggroRange = 8.0f;
    static constexpr float DistanceMultiplier = 2.0f;
    static constexpr float DistanceMaxDecrease = -2.0f;
    static constexpr float ThreatUpdateIntervalMin = 0.25f;
    static constexpr float ThreatUpdateIntervalMax = 0.5f;

    engine::Event<BattleActorThreat&> AggroChanged;

    BattleActor& GetBattleActor() const;

    /// Null also for one that has been destroyed, which is dropped in the next frame.
    BattleActor* AggroTarget() const;
    void SetAggroTarget(BattleActor* target);
    bool HasAggroTarget() const { return _aggroTarget.IsSet(); }
    float GetAggroTargetThreat() const;
    /// Takes the target unless it is ignored, already being acted on, or cannot be targeted.
    void TryAggro(BattleActor& target);
    void ClearThreat() { _threats.clear(); }

    /// Until CleanIgnoredTargets finds that its time is up.
    bool IsIgnored(const BattleActor& character) const;
    /// Does not extend a running time.
    void Ignore(BattleActor& character, float duration);
    void CleanIgnoredTargets();

    Coefficients GetThreatCoefficients() const;
    /// Threat grows faster nearby and wears off faster far away. A negative distance leaves that out.
    float NextThreatValue(float currentThreat, float deltaTime, bool increase, float distance) const;
    /// Does its work once in each period.
    void ThreatUpdate();

    static void Describe(engine::TypeBuilder<BattleActorThreat>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<BattleActor> Actor;
        float Threat = 0.0f;
    };

    struct IgnoredCharacter {
        engine::Ref<BattleActor> Actor;
        float Time = 0.0f;  ///< When the ignoring ends.
    };

    /// Enters the actor with no threat when it is not in the table.
    float& ThreatOf(BattleActor& character);
    bool HasIgnoredTags(const BattleActor& character) const;
    void NoticeNeighbours();
    float UpdatedThreat(const BattleActor& character, float threat) const;
    void BeginPeriod();
    void PickAggroTarget();
    void ShowOnMeter(ThreatState state) const;

    void SelfHit(BattleActor& sender, const HitResult& hitResult, engine::Vector3 damagePosition, BattleActor* source);
    void GameCharacterStateChanged(BattleActor& sender);
    void GameCharacterPostKilled(BattleActor& sender, engine::Vector3 damagePosition, BattleActor* killer);
    void BattleIsPausedChanged(Battle& sender);
    void TargetDetectionChanged(BattleActor& sender);

    Aggressivity _aggressivity = Aggressivity::High;
    MatchingEffectTags _ignoredTags;

    engine::Ref<BattleActor> _battleActor;
    std::vector<Entry> _threats;  // in the order of their coming, which settles ties
    std::vector<IgnoredCharacter> _ignoredTargets;
    float _latestThreatUpdateTime = 0.0f;
    float _nextThreatUpdateInterval = 0.0f;
    engine::NavPath _path;
    engine::Ref<BattleActor> _aggroTarget;
    float _aggroTargetHitTime = 0.0f;
    engine::Ref<UIThreatMeter> _uiThreatMeter;
};

ENUM_NAMES(BattleActorThreat::Aggressivity, None, Low, Average, High, Infinity)

}  // namespace battle
