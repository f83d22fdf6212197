/*
 * Gives the layer table a surplus key and checks that even looking up a listed name fails, with an
 * error naming both file and key.
 */
#include "engine/scene/layers.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using LayersTest = support::EngineTest;

TEST_F(LayersTest, ATableWithAnUnknownKeyIsRefusedByItsName)
{
    WriteAsset("settings/layers.json", R"({"names": ["Default"], "collisions": {}, "extends": "other.json"})");
    EXPECT_THAT(support::ErrorOf([] { Layers::IndexOf("Default"); }),
                testing::AllOf(testing::HasSubstr("settings/layers.json"), testing::HasSubstr("extends")));
}

}  // namespace
}  // namespace engine
