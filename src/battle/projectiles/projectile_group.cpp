/*
 * Turns a description of a shot into pooled, initialised projectile copies. A spawn first clears
 * the shared hit counters, then packs its arguments into a volley and fires the copies either in a
 * loop inside the call or from a routine that waits between them. Both ways end in SpawnCopy,
 * which hands the counters to each copy. The counters live as long as the record and are reused by
 * each spawn, so overlapping spawns of one record affect each other.
 */
#include "battle/projectiles/projectile_group.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "battle/hits/group_hit.h"
#include "battle/hits/hit_info.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using namespace library;

/// The arguments of one spawn, in a form that can wait.
struct ProjectileGroup::Volley {
    // References instead of plain pointers, because the characters and the parent may disappear
    // during the waits. SpawnOverTime tests the source again before each copy.
    Ref<BattleActor> Source;
    HitInfo Hit;
    Ref<BattleActor> TargetCharacter;
    Vector3 TargetPosition;
    Ref<ProjectileBase> Parent;
    Ref<BattleActor> IgnoredCharacter;
    SpawnList Projectiles;
};

namespace {

// A living source counts as interrupted when its current action stops executing earlier than was
// predicted at the start of the spawn. Without a current action the spawn goes on.
bool IsInterrupted(const BattleActor& source, float predictedEndTime)
{
    return !source.IsAlive() || (source.LatestActionExecutionEndTime() < predictedEndTime && source.HasCurrentAction());
}

}  // namespace

void ProjectileGroup::Describe(TypeBuilder<ProjectileGroup>& type)
{
    type.Field("Projectile", &ProjectileGroup::Projectile).Required();
    type.Field("Count", &ProjectileGroup::Count);
    type.Field("_sharedHitCount", &ProjectileGroup::_sharedHitCount);
    type.Field("_isInterruptable", &ProjectileGroup::_isInterruptable);
}

// Nothing is waited before the first copy for its index, hence the minus one: 4 copies with a base
// of 0.5 and 0.2 per index give 0.5 + 3 * 0.2 = 1.1.
float ProjectileGroup::SpawnDuration() const
{
    if (!Projectile)
        return 0.0f;
    return Projectile->StartDelayBase() + Projectile->StartDelayPerIndex() * static_cast<float>(Count - 1);
}

void ProjectileGroup::Preload()
{
    Pool::Instance().Preload(*Projectile, Count, true);
    if (_groupHits.empty())
        InitGroupHits();
}

// Leaves the list empty for Individual, which tells a copy to use its volumes' own counters. For
// an original with 3 volumes, the slot type makes 3 counters and the group type 1.
void ProjectileGroup::InitGroupHits()
{
    if (_sharedHitCount == SharedHitCountType::Individual)
        return;

    const bool isPerSlot = _sharedHitCount == SharedHitCountType::PerCharacterAreaHitSlot;
    _groupHits.resize(isPerSlot ? Projectile->CharacterAreaHits().size() : 1);
    for (std::shared_ptr<GroupHit>& counter : _groupHits)
        counter = std::make_shared<GroupHit>();
}

void ProjectileGroup::ResetGroupHits(BattleActor* ignoredCharacter)
{
    if (_groupHits.empty())
        InitGroupHits();
    for (const std::shared_ptr<GroupHit>& counter : _groupHits) {
        // Clearing must come first, or it would wipe the mark of the ignored character. The
        // counter objects stay the same, so copies already holding them see the change.
        counter->Clear();
        if (ignoredCharacter)
            counter->AddCharacterHit(*ignoredCharacter, true);
    }
}

void ProjectileGroup::Spawn(std::span<const std::shared_ptr<ProjectileGroup>> projectileGroups, BattleActor* source,
                            const HitInfo& hitInfo, BattleActor* targetCharacter, Vector3 targetPosition,
                            ProjectileBase* parent, BattleActor* ignoredCharacter, const SpawnList& projectiles)
{
    for (const std::shared_ptr<ProjectileGroup>& group : projectileGroups) {
        if (!group)
            Fail("A list of projectile groups has an empty entry");
        group->Spawn(source, hitInfo, targetCharacter, targetPosition, parent, ignoredCharacter, projectiles);
    }
}

RoutineHandle ProjectileGroup::Spawn(BattleActor* source, const HitInfo& hitInfo, BattleActor* targetCharacter,
                                     Vector3 targetPosition, ProjectileBase* parent, BattleActor* ignoredCharacter,
                                     const SpawnList& projectiles)
{
    // Done once per call, before any delay: copies that leave later share what the earlier ones
    // have hit.
    ResetGroupHits(ignoredCharacter);

    const Volley volley{source, hitInfo, targetCharacter, targetPosition, parent, ignoredCharacter, projectiles};
    if (Projectile->StartDelayBase() > 0.0f || Projectile->StartDelayPerIndex() > 0.0f) {
        if (!source)
            Fail("The projectile \"{}\" has a start delay, and so needs a source", Projectile->Name());
        // The routine takes the record and the volley by value, since it resumes after this call
        // and its locals are gone.
        return Routines::Start(SpawnOverTime(*this, volley));
    }

    for (int index = 0; index < Count; ++index)
        SpawnCopy(volley, index);
    // The empty handle means that no routine is pending and all copies have left.
    return {};
}

/// `group` is a copy of the record that shares its counters.
Routine ProjectileGroup::SpawnOverTime(ProjectileGroup group, Volley volley)
{
    // Fixed before the first wait, so that every copy is checked against the same moment.
    const float predictedEndTime = Time::Now() + group.SpawnDuration();
    // Deliberate: the base delay is waited here, and again before every copy.
    co_await Wait(group.Projectile->StartDelayBase());

    for (int index = 0; index < group.Count; ++index) {
        // With a base of 0.5 and 0.2 per index, the copies leave at about 1.0, 1.7 and 2.4
        // seconds.
        if (index > 0)
            co_await Wait(group.Projectile->StartDelayPerIndex());
        co_await Wait(group.Projectile->StartDelayBase());

        // Without a source a copy would never fly, nor return to the pool.
        if (!volley.Source || (group._isInterruptable && IsInterrupted(*volley.Source, predictedEndTime)))
            co_return;
        group.SpawnCopy(volley, index);
    }
}

void ProjectileGroup::SpawnCopy(const Volley& volley, int index) const
{
    ProjectileBase& copy = Pool::Instance().Spawn(*Projectile, Battle::Instance().ProjectilesTransform());
    copy.Initialize(volley.Source.Get(), volley.Hit, volley.TargetCharacter.Get(), volley.TargetPosition, index, Count,
                    _groupHits, volley.Parent.Get());

    if (volley.Projectiles)
        volley.Projectiles->emplace_back(copy);
    // Shared counters were marked in ResetGroupHits. Individual has none there, so the mark goes
    // on the counters of each new copy's volumes.
    if (volley.IgnoredCharacter && _sharedHitCount == SharedHitCountType::Individual) {
        for (const Ref<CharacterAreaHit>& volume : copy.CharacterAreaHits())
            volume->GetGroupHit().AddCharacterHit(*volley.IgnoredCharacter, false);
    }
}

}  // namespace battle
