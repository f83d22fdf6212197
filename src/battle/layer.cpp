/*
 * Turns layer names into indices, and groups of indices into masks, all held in one Table. The
 * accessors below merely read it through Known. As the table is filled when it is first asked for,
 * the engine's layer names must be in place before any accessor is called, and names changed
 * afterwards do not reach it.
 */
#include "battle/layer.h"

#include "engine/core/per_engine.h"

namespace battle::Layer {

using engine::LayerMask;

namespace {

// The match is exact, case and dots included, and the lowest index wins if two layers share a
// name.
int Find(std::string_view name)
{
    for (int layer = 0; layer < engine::Layers::Count; ++layer) {
        if (engine::Layers::NameOf(layer) == name)
            return layer;
    }
    // No layer has this index, so it can stand for a missing name; Combine filters it out.
    return -1;
}

// Indices 8, -1 and 10 give a mask of layers 8 and 10. If no name was found the mask stays empty.
LayerMask Combine(std::initializer_list<int> layers)
{
    LayerMask mask;
    for (int layer : layers) {
        // Without this test a single missing name would pass -1 on as a layer and could spoil the
        // whole mask.
        if (layer >= 0)
            mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

// Members are initialised in the order of their declaration, and the masks read the indices. The
// indices must therefore stay above the masks: a mask moved up would combine values that are not
// set yet.
struct Table {
    int Default = Find("Default");
    int TransparentFX = Find("TransparentFX");
    // The strings have to match the layer table to the letter. The member names drop the dot, so
    // renaming a layer means changing the string, not the member.
    int CharacterPhysicDefault = Find("CharacterPhysic.Default");
    int CharacterPhysicPassCharacter = Find("CharacterPhysic.PassCharacter");
    int CharacterPhysicPassCharacterPitObstacle = Find("CharacterPhysic.PassCharacterPitObstacle");
    int CharacterPhysicPassPitObstacle = Find("CharacterPhysic.PassPitObstacle");
    int CharacterPhysicPassLowObstacle = Find("CharacterPhysic.PassLowObstacle");
    int CharacterPhysicPassAll = Find("CharacterPhysic.PassAll");
    int ObstaclePhysicPit = Find("ObstaclePhysic.Pit");
    int ObstaclePhysicLow = Find("ObstaclePhysic.Low");
    int ObstaclePhysicHigh = Find("ObstaclePhysic.High");
    int HitEffectPhysic = Find("HitEffectPhysic");
    int FXPhysic = Find("FXPhysic");
    int LootablePhysic = Find("LootablePhysic");
    int EnvironmentReflection = Find("Environment.Reflection");
    int UI = Find("UI");
    int CharacterSight = Find("CharacterSight");
    int CharacterHitEffectTrigger = Find("CharacterHitEffectTrigger");
    // The two terrain layers have no accessor of their own; they serve MaskNavMeshBuilding.
    int TerrainGround = Find("Terrain.Ground");
    int TerrainWater = Find("Terrain.Water");

    LayerMask MaskDefault = Combine({Default});
    LayerMask MaskCharacterPhysic =
        Combine({CharacterPhysicDefault, CharacterPhysicPassPitObstacle, CharacterPhysicPassLowObstacle,
                 CharacterPhysicPassAll, CharacterPhysicPassCharacter});
    // Next to the mask above, this one also leaves out PassCharacter and PassAll.
    LayerMask MaskCharacterPhysicNoPassCharacter =
        Combine({CharacterPhysicDefault, CharacterPhysicPassPitObstacle, CharacterPhysicPassLowObstacle});
    LayerMask MaskObstaclePhysicPit = Combine({ObstaclePhysicPit});
    LayerMask MaskObstaclePhysicLowHigh = Combine({ObstaclePhysicLow, ObstaclePhysicHigh});
    LayerMask MaskObstaclePhysicHigh = Combine({ObstaclePhysicHigh});
    LayerMask MaskObstaclePhysicPitLow = Combine({ObstaclePhysicPit, ObstaclePhysicLow});
    LayerMask MaskObstaclePhysicAll = Combine({ObstaclePhysicPit, ObstaclePhysicLow, ObstaclePhysicHigh});
    // Holds the same three layers as MaskObstaclePhysicAll but is built separately, so a layer
    // added to one has to be added to the other if they are to stay equal.
    LayerMask MaskObstacles = Combine({ObstaclePhysicPit, ObstaclePhysicLow, ObstaclePhysicHigh});
    // The one mask here that takes in CharacterHitEffectTrigger, on top of the three obstacle
    // layers.
    LayerMask MaskObstaclesAndEffects =
        Combine({ObstaclePhysicPit, ObstaclePhysicLow, ObstaclePhysicHigh, CharacterHitEffectTrigger});
    // Takes all three obstacle layers along with the ground and the water, pits included.
    LayerMask MaskNavMeshBuilding =
        Combine({TerrainGround, TerrainWater, ObstaclePhysicLow, ObstaclePhysicHigh, ObstaclePhysicPit});
};

// The accessors all come through here, so whichever is called first gets the whole table built,
// masks included.
const Table& Known()
{
    return engine::PerEngine<Table>();
}

}  // namespace

// clang-format off
int Default() { return Known().Default; }
// Any of these indices can be -1, so check one before using it where a real layer is required.
int TransparentFX() { return Known().TransparentFX; }
int CharacterPhysicDefault() { return Known().CharacterPhysicDefault; }
int CharacterPhysicPassCharacter() { return Known().CharacterPhysicPassCharacter; }
// None of the masks below contains this layer; a query that wants it has to add it by this index.
int CharacterPhysicPassCharacterPitObstacle() { return Known().CharacterPhysicPassCharacterPitObstacle; }
int CharacterPhysicPassPitObstacle() { return Known().CharacterPhysicPassPitObstacle; }
int CharacterPhysicPassLowObstacle() { return Known().CharacterPhysicPassLowObstacle; }
int CharacterPhysicPassAll() { return Known().CharacterPhysicPassAll; }
int ObstaclePhysicPit() { return Known().ObstaclePhysicPit; }
int ObstaclePhysicLow() { return Known().ObstaclePhysicLow; }
int ObstaclePhysicHigh() { return Known().ObstaclePhysicHigh; }
int HitEffectPhysic() { return Known().HitEffectPhysic; }
int FXPhysic() { return Known().FXPhysic; }
int LootablePhysic() { return Known().LootablePhysic; }
int EnvironmentReflection() { return Known().EnvironmentReflection; }
int UI() { return Known().UI; }
int CharacterSight() { return Known().CharacterSight; }
int CharacterHitEffectTrigger() { return Known().CharacterHitEffectTrigger; }

// A mask whose names are partly missing still works with the rest, so a misspelt layer shows up as
// objects that are not found rather than as an error.
LayerMask MaskDefault() { return Known().MaskDefault; }
LayerMask MaskCharacterPhysic() { return Known().MaskCharacterPhysic; }
LayerMask MaskCharacterPhysicNoPassCharacter() { return Known().MaskCharacterPhysicNoPassCharacter; }
LayerMask MaskObstaclePhysicPit() { return Known().MaskObstaclePhysicPit; }
LayerMask MaskObstaclePhysicLowHigh() { return Known().MaskObstaclePhysicLowHigh; }
LayerMask MaskObstaclePhysicHigh() { return Known().MaskObstaclePhysicHigh; }
LayerMask MaskObstaclePhysicPitLow() { return Known().MaskObstaclePhysicPitLow; }
LayerMask MaskObstaclePhysicAll() { return Known().MaskObstaclePhysicAll; }
LayerMask MaskObstacles() { return Known().MaskObstacles; }
LayerMask MaskObstaclesAndEffects() { return Known().MaskObstaclesAndEffects; }
LayerMask MaskNavMeshBuilding() { return Known().MaskNavMeshBuilding; }
// clang-format on

}  // namespace battle::Layer
