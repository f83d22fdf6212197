/*
 * Tallies hits and aiming projectiles by actor, in two vectors kept sorted by instance id. The
 * writers go through FindOrAdd, which inserts a zeroed entry at its sorted place, while the
 * getters use Find, so asking about an unknown actor adds no entry. Both lean on the binary search
 * in PlaceOf, which holds only while nothing else appends to the vectors or reorders them.
 */
#include "battle/hits/group_hit.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"

#include <algorithm>

namespace battle {
namespace {

// The result may be the end or another actor's entry, so callers check both. With ids 3, 7 and 9,
// a search for 8 lands on 9, which is where 8 would be inserted.
template <class Table>
auto PlaceOf(Table& table, const BattleActor& character)
{
    return std::partition_point(table.begin(), table.end(),
                                [id = character.InstanceId()](const auto& entry) { return entry.Id < id; });
}

template <class Entry>
const Entry* Find(const std::vector<Entry>& table, const BattleActor& character)
{
    const auto place = PlaceOf(table, character);
    return place != table.end() && place->Id == character.InstanceId() ? &*place : nullptr;
}

// The reference lasts until the next insertion into the same table, which may move the entries.
template <class Entry>
Entry& FindOrAdd(std::vector<Entry>& table, const BattleActor& character)
{
    const auto place = PlaceOf(table, character);
    if (place != table.end() && place->Id == character.InstanceId())
        return *place;
    return *table.insert(place, {.Id = character.InstanceId()});
}

}  // namespace

GroupHit::GroupHit()
{
    // An area meets a good part of a crowd at once: room for it from the start keeps its first hits from allocating.
    _characterHitTimes.reserve(32);
}

void GroupHit::Clear()
{
    _characterHitTimes.clear();
    _targetedCharacters.clear();
}

void GroupHit::AddCharacterHit(const BattleActor& character, bool ignoredCharacter)
{
    CharacterHitTime& entry = FindOrAdd(_characterHitTimes, character);
    // Exclusion has to stick: Excluded is -1, so counting on from it would give 0, the count of an
    // actor that was not hit.
    entry.Count = ignoredCharacter || entry.Count == Excluded ? Excluded : entry.Count + 1;
    entry.LatestHitTime = engine::Time::Now();
}

int GroupHit::GetCharacterHitCount(const BattleActor& character) const
{
    const CharacterHitTime* entry = Find(_characterHitTimes, character);
    return entry ? entry->Count : 0;
}

float GroupHit::GetCharacterLatestHitTime(const BattleActor& character) const
{
    const CharacterHitTime* entry = Find(_characterHitTimes, character);
    return entry ? entry->LatestHitTime : -engine::Infinity;
}

void GroupHit::AddTargetedCharacter(const BattleActor& character)
{
    ++FindOrAdd(_targetedCharacters, character).Count;
}

int GroupHit::GetTargetedCharacterCount(const BattleActor& character) const
{
    const TargetedCharacter* entry = Find(_targetedCharacters, character);
    return entry ? entry->Count : 0;
}

}  // namespace battle
