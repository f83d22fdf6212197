#pragma once

#include "library/pooling/pool_item.h"

#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace battle {
class BattleActor;
}

namespace game {

class CubeAbility;

/// One cube on the grid. Its rank gives it a look and a set of abilities, which it runs on its own.
class CubeUnit final : public library::PoolItem {
public:
    /// Of the search for an enemy, edge to edge.
    static constexpr float MaxRange = 20.0f;
    /// The highest rank before any merge upgrade.
    static constexpr int BaseMaxRank = 3;

    int RankLevel() const { return _rankLevel; }
    /// Clamped to the ranks that there are. The rank that it has already changes nothing.
    void SetRankLevel(int rankLevel);
    /// The highest rank that a merge may make now.
    static int RankMax();

    const std::vector<engine::Ref<CubeAbility>>& CubeAbilities() const { return _cubeAbilities; }
    engine::Animator& GetAnimator() const;
    battle::BattleActor& GetBattleActor() const;

    /// Makes the nearest enemy in range the target.
    void GetNearestEnemy();
    /// Runs each ability that is ready.
    void ExecuteAbility();

    static void Describe(engine::TypeBuilder<CubeUnit>& type);

protected:
    void OnCreate() override;
    void OnSpawn() override;
    void OnFrame() override;

private:
    static constexpr int NoRank = -1;

    void ShowRank() const;
    void TakeAbilities();

    engine::Ref<engine::TextRenderer> _rankText;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> _surfaceColorRenderer;
    engine::Ref<engine::SpriteRenderer> _unitIcon;

    int _rankLevel = NoRank;
    std::vector<engine::Ref<CubeAbility>> _cubeAbilities;  // the components of one pooled child
    engine::Ref<battle::BattleActor> _currentTarget;
    engine::Ref<battle::BattleActor> _battleActor;
};

}  // namespace game
