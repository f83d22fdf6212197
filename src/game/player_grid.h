#pragma once

#include "engine/scene/component.h"
#include "game/merge_plan.h"

namespace game {

class CubeUnit;

/// A map's board of cubes. It plans a swipe as that begins, lets the cubes follow the finger, and commits the plan
/// when the finger lifts. The cubes are pooled copies, and nothing else puts them on the board or takes them off.
class PlayerGrid final : public engine::Component {
public:
    static constexpr int CellsPerSide = MergePlan::CellsPerSide;
    /// Of a swipe that moves something.
    static constexpr int EnergyCost = 10;
    /// That the cube which comes after a swipe has rank 2.
    static constexpr float NewUnitRankUpOdds = 0.2f;

    /// Places a play's first two cubes.
    void Load();
    void Unload();

    bool CanAddUnit() const { return _units.size() < MergePlan::CellCount; }
    /// On a random free cell; null when there is none.
    CubeUnit* AddUnit(int rankLevel);
    /// The cell must be free. Null when the board is full or has no such cell.
    CubeUnit* AddUnit(int index, int rankLevel);
    void RemoveUnit(CubeUnit& unit);

    CubeUnit* UnitAt(int index) const;
    MergePlan::Board Ranks() const;
    /// In the world.
    engine::Vector3 GetPosition(int index) const;
    static int GetIndexNear(int startIndex, Direction direction) { return MergePlan::Neighbour(startIndex, direction); }

    /// Over every ability of every cube.
    float GetDPS() const;
    /// The same, as it was when a cube last came or went.
    float DPS() const { return _dps; }

    static void Describe(engine::TypeBuilder<PlayerGrid>& type);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    struct PlacedUnit {
        engine::Ref<CubeUnit> Unit;
        int Index = 0;
        int NextIndex = 0;  ///< Where the planned swipe takes it.
    };

    struct Merge {
        engine::Ref<CubeUnit> Moving;
        engine::Ref<CubeUnit> Standing;
        int Index = 0;
    };

    void OnMoveBegan(Direction direction);
    void OnMoveInProgress(Direction direction);
    void OnMoveEnd();
    void OnMoveCancel() { ShowMove(0.0f); }
    void ShowMove(float progress) const;
    void CarryOut(const Merge& merge);

    std::array<engine::Vector3, MergePlan::CellCount> _cellsPositions{};  // local
    float _swipeMaxLength = 0.0f;  // screen pixels of travel that show a move complete

    std::vector<PlacedUnit> _units;  // in the order of their coming
    std::vector<Merge> _nextMerges;
    bool _isMoveUseless = true;
    float _dps = 0.0f;
};

}  // namespace game
