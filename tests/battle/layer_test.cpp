/*
 * Checks which layers collide with each other and how named layers turn into indices and mask
 * bits. One table drives the first test, pairing every character layer with the others and with
 * the obstacle layers. The second test replaces the settings before its lookups.
 */
#include "battle/layer.h"

#include "support/engine_test.h"

namespace battle {
namespace {

using namespace engine;
using LayerTest = support::EngineTest;

TEST_F(LayerTest, EachCharacterLayerPassesWhatItsNameSaysAndCanBeHit)
{
    const struct {
        int Layer;
        bool Characters, Pits, Low, High;
    } blockedBy[] = {
        {Layer::CharacterPhysicDefault(), true, true, true, true},
        {Layer::CharacterPhysicPassCharacter(), false, true, true, true},
        {Layer::CharacterPhysicPassPitObstacle(), true, false, true, true},
        {Layer::CharacterPhysicPassCharacterPitObstacle(), false, false, true, true},
        {Layer::CharacterPhysicPassLowObstacle(), true, true, false, true},
        {Layer::CharacterPhysicPassAll(), false, false, false, false},
    };
    for (const auto& row : blockedBy) {
        SCOPED_TRACE(Layers::NameOf(row.Layer));
        const LayerMask touched = Layers::CollisionMask(row.Layer);
        // A pair touches only if both sides still block characters, so one pass-through side is
        // enough to cancel the contact: Default against PassCharacter gives true && false, and no
        // bit.
        for (const auto& other : blockedBy)
            EXPECT_EQ(touched.Contains(other.Layer), row.Characters && other.Characters);
        EXPECT_EQ(touched.Contains(Layer::ObstaclePhysicPit()), row.Pits);
        EXPECT_EQ(touched.Contains(Layer::ObstaclePhysicLow()), row.Low);
        EXPECT_EQ(touched.Contains(Layer::ObstaclePhysicHigh()), row.High);
        EXPECT_TRUE(touched.Contains(Layers::IndexOf("Terrain.Ground")));
        EXPECT_TRUE(touched.Contains(Layer::HitEffectPhysic()));
        EXPECT_FALSE(touched.Contains(Layer::FXPhysic()));
        EXPECT_EQ(Layer::Contains(Layer::MaskCharacterPhysic(), row.Layer),
                  row.Layer != Layer::CharacterPhysicPassCharacterPitObstacle());
    }
}

TEST_F(LayerTest, AMissingNameIsNoLayerAndAddsNoBit)
{
    WriteAsset("settings/layers.json",
               R"({"names": ["Default", "ObstaclePhysic.Low", "ObstaclePhysic.High"], "collisions": {}})");
    // Low and High sit at positions 1 and 2, which gives 0b010 | 0b100. The absent pit layer has
    // index -1 and must be skipped when the mask is built, since it is no valid shift.
    EXPECT_EQ(Layer::ObstaclePhysicPit(), -1);
    EXPECT_EQ(Layer::MaskObstaclePhysicAll().Bits, 0b110u);
}

}  // namespace
}  // namespace battle
