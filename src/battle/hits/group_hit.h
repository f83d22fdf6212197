#pragma once

#include <vector>

namespace battle {

class BattleActor;

/// For one group of damage volumes: how often and when each actor was hit, and how many projectiles aim at it.
///
/// Actors go by their instance ids, so the entries of a pooled actor outlast its respawn. Only Clear forgets.
class GroupHit {
public:
    /// The hit count of an actor that the group leaves alone.
    static constexpr int Excluded = -1;

    GroupHit();

    void Clear();

    /// Counts a hit, or excludes the actor for good, and stamps the game time either way.
    void AddCharacterHit(const BattleActor& character, bool ignoredCharacter = false);
    int GetCharacterHitCount(const BattleActor& character) const;
    /// Minus infinity for an actor that was never hit.
    float GetCharacterLatestHitTime(const BattleActor& character) const;

    void AddTargetedCharacter(const BattleActor& character);
    int GetTargetedCharacterCount(const BattleActor& character) const;

private:
    struct CharacterHitTime {
        int Id = 0;
        float LatestHitTime = 0.0f;
        int Count = 0;
    };

    struct TargetedCharacter {
        int Id = 0;
        int Count = 0;
    };

    // Sorted by id. Unlike hash tables they keep their memory when cleared, so a pooled volume's hits allocate nothing.
    std::vector<CharacterHitTime> _characterHitTimes;
    std::vector<TargetedCharacter> _targetedCharacters;
};

}  // namespace battle
