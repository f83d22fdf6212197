/*
 * Checks that a pooled carrier goes back only to the model it was made for, in a clean state, and
 * that its model parent can be read under two field names. Store builds prototypes and models from
 * JSON, so no scene is loaded.
 */
#include "game/items/poolable_object.h"

#include "game/register.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;

class PoolableObjectTest : public support::EngineTest {
protected:
    PoolableObjectTest() : EngineTest(RegisterGame) {}
};

TEST_F(PoolableObjectTest, ACarrierIsReusedOnlyForItsOwnModel)
{
    PoolableObject& prototype = Store<PoolableObject>(
        R"({"components": {"PoolableObject": {"_modelParent": "./Seat"}}, "children": {"Seat": {}}})");
    const SceneObject& apple = Store(R"({"name": "Apple"})");
    const SceneObject& pear = Store(R"({"name": "Pear"})");

    PoolableObject& first = prototype.Spawn(apple, nullptr);
    // A leftover for the reuse to clear: the last check expects a scale of one again.
    first.GetTransform().SetLocalScale(Vector3(3.0f));
    PoolableObject::UnspawnAll();
    Step();

    // The pear is asked for first, while the apple's carrier is free. In the other order that
    // carrier would be taken already, and the check would prove nothing.
    EXPECT_NE(&prototype.Spawn(pear, nullptr), &first);
    EXPECT_EQ(&prototype.Spawn(apple, nullptr), &first);
    // One child means that the reuse added no second apple to the seat.
    EXPECT_EQ(first.GetTransform().Find("Seat")->ChildCount(), 1);
    EXPECT_TRUE(support::Near(first.GetTransform().LocalScale(), Vectors::One));
}

TEST_F(PoolableObjectTest, DataWrittenUnderTheModelParentsFormerNameStillLoads)
{
    PoolableObject& prototype = Store<PoolableObject>(
        R"({"components": {"PoolableObject": {"_modelObject": "./Seat"}}, "children": {"Seat": {}}})");
    const SceneObject& apple = Store(R"({"name": "Apple"})");
    EXPECT_EQ(prototype.Spawn(apple, nullptr).GetTransform().Find("Seat")->ChildCount(), 1);

    // Either name loads alone, but data that gives both is refused.
    EXPECT_THAT(support::ErrorOf([&] {
                    Store<PoolableObject>(
                        R"({"components": {"PoolableObject": {"_modelObject": "./Seat", "_modelParent": "./Seat"}},
                                  "children": {"Seat": {}}})");
                }),
                testing::HasSubstr("former name"));
}

}  // namespace
}  // namespace game
