/*
 * Drives the pool through spawning, freeing, preloading and destroying, with an item type that
 * records what its hooks see. The tests share one stored original and the Pool instance, and tell
 * copies apart by address or by Ref. Destruction by Destroy or by the pool takes effect only with
 * the next Step, so tests step before they look for survivors, while DestroyNow needs no step.
 */
#include "library/pooling/pool.h"

#include "engine/core/frame_costs.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

/// Notes what the pool looks like from inside its hooks.
class Witness final : public PoolItem {
public:
    bool WasCreatedWhilePreloading = false;
    int Unspawns = 0;

protected:
    // The flag is taken at the moment OnCreate runs, so it tells whether that happened inside a
    // Preload call or later.
    void OnCreate() override { WasCreatedWhilePreloading = Pool::Instance().IsPreloading(); }

    void OnUnspawn() override
    {
        // Counts how often the hook runs, not how often Unspawn is called. The two differ when a
        // copy is freed twice.
        ++Unspawns;
        PoolItem::OnUnspawn();
    }
};

class PoolTest : public support::EngineTest {
protected:
    PoolTest() : EngineTest(Register) {}

    static void Register(TypeRegistry& types)
    {
        RegisterLibrary(types);
        types.Add<Witness>();
    }

    // Stored under a name so that other JSON can refer to it, as "extends" and the preloader's
    // "Original" do. The position serves the placement test.
    Witness& original = Store<Witness>("item.json", R"({"position": [1, 2, 3], "components": {"Witness": {}}})");
    Pool& pool = Pool::Instance();
};

TEST_F(PoolTest, ReusesTheCopyFreedLastAndFreesItOnlyOnce)
{
    Witness& first = pool.Spawn(original);
    Witness& second = pool.Spawn(original);
    first.Unspawn();
    second.Unspawn();
    // The second call must not put the copy into the stock again, or both spawns below would
    // return this same copy.
    second.Unspawn();

    EXPECT_EQ(second.Unspawns, 1);
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    EXPECT_EQ(second.GetTransform().Parent(), &pool.GetTransform());
    // The stock works as a stack: first went in before second, so second comes out before it.
    EXPECT_EQ(&pool.Spawn(original), &second);
    EXPECT_EQ(&pool.Spawn(original), &first);
    EXPECT_TRUE(original.IsOriginalOf(first));
    EXPECT_TRUE(first.GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(first.IsUnspawned());
}

TEST_F(PoolTest, OnlyACopyBeyondTheStockCostsPoolGrowth)
{
    const auto growth = [] { return FrameCosts::Take()[static_cast<std::size_t>(FrameCost::PoolGrowth)]; };
    pool.Preload(original, 1);
    // Taking the costs also clears them, so this call throws away what the preload itself has
    // cost.
    growth();
    pool.Spawn(original);
    EXPECT_EQ(growth(), 0.0);
    // The stock of one is used up by now, so this spawn has to make a copy.
    pool.Spawn(original);
    EXPECT_GT(growth(), 0.0);
}

TEST_F(PoolTest, PlacesNewAndReusedCopies)
{
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});

    Witness& copy = pool.Spawn(original, &parent);
    // A new copy takes the original's position as local to the parent: 10 + 1 = 11 on x.
    EXPECT_TRUE(Near(copy.GetTransform().Position(), {11, 2, 3}));

    copy.Unspawn();
    parent.SetPosition({20, 0, 0});
    pool.Spawn(original, &parent);
    // Were the local position applied again, x would be 20 + 1 = 21.
    EXPECT_TRUE(Near(copy.GetTransform().Position(), {11, 2, 3})) << "a reused copy keeps its world placement";

    copy.Unspawn();
    pool.Spawn(original, {5, 5, 5}, FromEuler(0, 90, 0));
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Near(copy.GetTransform().Position(), {5, 5, 5}));
    // A yaw of 90 degrees turns the forward axis to the right, which shows that the rotation is
    // applied to a reused copy too.
    EXPECT_TRUE(Near(copy.GetTransform().Forward(), Vectors::Right));
}

TEST_F(PoolTest, PreloadingCapsOnlyTheFreeStock)
{
    pool.Spawn(original);
    pool.Preload(original, 7);
    // The last argument caps the free copies. Seven are there, so only three of the twenty are
    // made, and the spawned copy does not count towards the ten.
    pool.Preload(original, 20, false, 10);
    // Ten free copies already exceed this cap of 5. Nothing is added, but nothing is taken away
    // either, and the negative count below is likewise without effect.
    pool.Preload(original, 1, false, 5);
    pool.Preload(original, -3);
    EXPECT_EQ(pool.FreeCount(original), 10);
    EXPECT_EQ(pool.SpawnedCount(), 1);
    // This copy comes from the preloaded stock, yet its OnCreate did not run during the preload,
    // because the third argument was false.
    EXPECT_FALSE(pool.Spawn(original).WasCreatedWhilePreloading);

    Witness& inactive = Store<Witness>(R"({"extends": "item.json", "active": false})");
    // With the third argument true, OnCreate runs within the preload even though the original is
    // inactive.
    pool.Preload(inactive, 1, true);
    EXPECT_TRUE(pool.Spawn(inactive).WasCreatedWhilePreloading);
    EXPECT_FALSE(pool.IsPreloading());
}

TEST_F(PoolTest, NeverHandsOutADestroyedCopy)
{
    Witness& spawned = pool.Spawn(original);
    const Ref<Witness> freed = pool.Spawn(original);
    freed->Unspawn();
    Destroy(spawned.GetObject());
    Destroy(freed->GetObject());

    // The freed copy is doomed but not yet gone, as no step has passed. The pool has to notice
    // this by itself and make a new copy.
    EXPECT_NE(Ref(pool.Spawn(original)), freed);
    Step();
    // Of the three copies made, only the last is still counted.
    EXPECT_EQ(pool.CopyCount(), 1);
}

TEST_F(PoolTest, ParksOriginalsAndForgetsThemOnceDestroyed)
{
    for (int i = 0; i < 5; ++i) {
        Witness& plain = Instantiate(original);
        // An instance that did not come from the pool counts as an original. Freeing it parks it:
        // it is neither marked as unspawned nor destroyed.
        plain.Unspawn();
        EXPECT_FALSE(plain.IsUnspawned());
        EXPECT_FALSE(plain.GetObject().IsDoomed());
        DestroyNow(plain.GetObject());
    }
    // Five were parked and destroyed, but the entries do not pile up: the earlier ones are dropped
    // on the way and one is left.
    EXPECT_EQ(pool.UnspawnedOriginalCount(), 1);
}

TEST_F(PoolTest, PurgesTheFreeCopiesOfDestroyedOriginals)
{
    const Ref<Witness> placed = Instantiate(original);
    // The placed instance acts as the original here, so its copies can outlive it.
    const Ref<Witness> inPlay = pool.Spawn(*placed);
    const Ref<Witness> freed = pool.Spawn(*placed);
    freed->Unspawn();
    DestroyNow(placed->GetObject());

    pool.DestroyAllUnspawnedOriginals();
    Step();
    EXPECT_FALSE(freed);
    // A copy in play survives the purge although its original is gone. Once it is freed, the next
    // purge takes it.
    ASSERT_TRUE(inPlay);

    inPlay->Unspawn();
    pool.DestroyAllUnspawnedOriginals();
    Step();
    EXPECT_FALSE(inPlay);
}

TEST_F(PoolTest, UpdatesAndDestroysAllCopies)
{
    const Ref<Witness> copy = pool.Spawn(original);
    pool.Preload(original, 2);
    int updated = 0;
    pool.ApplyUpdate(original, [&](Witness&) { ++updated; });
    // One spawned copy, two free ones and the original itself make four.
    EXPECT_EQ(updated, 4);

    pool.DestroyAllCopies();
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(pool.GetTransform().ChildCount(), 0);
}

TEST_F(PoolTest, PreloaderFillsThePoolAndRemovesItself)
{
    SerializedPoolItem& serialized =
        Store<SerializedPoolItem>("shot.json", R"({"components": {"SerializedPoolItem": {}}})");
    SceneObject& object = Build(R"({"components": {"PoolItemPreloader": {
        "_items": [{"Original": "item.json", "Count": 3}, {"Original": "item.json", "Count": 9, "MaxCumulation": 4}],
        "_serializedItems": [{"Original": "shot.json", "Count": 2}]}}})");
    Step();
    EXPECT_EQ(pool.FreeCount(original), 4);
    EXPECT_EQ(pool.FreeCount(serialized), 2);
    EXPECT_TRUE(object.Components().empty());

    const auto preloadAPlainItem = [&] {
        Build(R"({"components": {"PoolItemPreloader": {"_serializedItems": [{"Original": "item.json"}]}}})");
    };
    // A plain item does not fit the typed list, so the build fails, and the message names the
    // list, the index and the field.
    EXPECT_THAT(support::ErrorOf(preloadAPlainItem),
                testing::HasSubstr("_serializedItems[0].Original: item has no SerializedPoolItem"));
}

}  // namespace
}  // namespace library
