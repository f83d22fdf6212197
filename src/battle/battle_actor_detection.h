#pragma once

#include "battle/i_battle_actor_detection.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

namespace engine {
class CapsuleCollider;
}

namespace battle {

/// Real sight and stealth for the actor on the same object: it carries two trigger capsules to see with, and counts
/// those of its enemies that touch it.
///
/// It is an alternative to the default detection; BattleActor::Detection does not hand it out.
class BattleActorDetection final : public engine::Component, public IBattleActorDetection {
public:
    static constexpr std::string_view SightCollidersName = "SightColliders";
    static constexpr float SightRangeMin = 2.0f;
    static constexpr float SightRangeMax = 20.0f;
    /// The share of the perception at which cloaked enemies are seen.
    static constexpr float CloakRangeRatio = 1.0f / 3.0f;
    static constexpr float DetectionUpdateInterval = 0.2f;  // seconds
    static constexpr float StealthBreakDuration = 2.0f;

    using IBattleActorDetection::CanSee;

    /// It belongs to an actor of the enemy team.
    static bool IsEnemySightCollider(const engine::Collider& collider);
    static bool IsCloakedSightCollider(const engine::CapsuleCollider& collider);

    bool IsSeenByEnemies() const { return _isSeenByEnemies; }

    BattleActor& GetBattleActor() const override;
    bool IsSeenByPlayer() const override;
    bool IsDetectedByEnemies() const override { return _isSeenByEnemies || _stealthBrokenTimeLeft > 0.0f; }
    engine::Event<BattleActor&>& DetectionChanged() override { return _detectionChanged; }
    void Initialize() override;
    void Clear() override;
    void BreakStealth() override;
    void BecomesInvisible() override;
    bool CanSee(const BattleActor* character) const override;
    bool CanSee(const IBattleActorDetection* detection) const override;

    static void Describe(engine::TypeBuilder<BattleActorDetection>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// An enemy sight capsule that touches the actor. The physics sends no leave for one that is destroyed or
    /// deactivated, so an entry lasts only for the active period of the capsule's object in which it came.
    struct Watcher {
        engine::Ref<engine::Transform> Transform;
        std::uint32_t ActivePeriod = 0;

        bool IsGone() const;
    };

    /// The enemy capsules of one kind that touch the actor, each once.
    using Watchers = std::vector<Watcher>;

    engine::CapsuleCollider& AddSightCapsule(engine::SceneObject& holder, bool isCloaked);
    void SetSightOn(bool isOn);
    void UpdateSightColliderRadiuses();

    /// Null unless `other` is an enemy's sight capsule.
    Watchers* WatchersOfKind(const engine::Collider& other);
    /// Those that count in the actor's present cloak state.
    Watchers& EffectiveWatchers();
    bool IsHiddenByHighObstacles() const;
    /// Also forgets all of them after a deactivation of the actor, which ends its contacts without a leave.
    void ForgetGoneWatchers();
    bool IsInLineOfSight(const Watchers& watchers) const;
    bool LookForWatchers();
    void UpdateDetection();
    void UpdateDetectionAndTimer();
    void RaiseDetectionChanged();
    void GameCharacterStatsChanged();

    /// Where the capsules go while sight is off. Moving them, unlike disabling them, ends their contacts.
    engine::Vector3 _sightDisableOffset{0.0f, 100.0f, 0.0f};

    engine::Ref<BattleActor> _battleActor;
    engine::Ref<engine::CapsuleCollider> _sightCollider;
    engine::Ref<engine::CapsuleCollider> _cloakedSightCollider;
    engine::Event<BattleActor&> _detectionChanged;
    Watchers _sightDetection;
    Watchers _cloakedSightDetection;
    std::uint32_t _activePeriod = 0;  // the one that the watchers belong to
    float _perceptionOld = -1.0f;
    float _detectionUpdateTimeLeft = engine::Infinity;
    float _stealthBrokenTimeLeft = -engine::Infinity;
    bool _isSeenByEnemies = false;
    bool _isSeenByEnemiesOld = false;
};

}  // namespace battle
