/*
 * Tests how a singleton component is found or made on demand: on first use, again after
 * destruction, from a prefab asset, and when a scene holds two copies. The fixture registers four
 * component types, three of which count their awakenings through a common base, so waking twice or
 * not at all shows in the count.
 */
#include "library/utils/singleton.h"

#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;

template <class T>
class Counted : public Singleton<T> {
public:
    int Awakenings = 0;

protected:
    void OnAwake() override { ++Awakenings; }
};

class Weather final : public Counted<Weather> {};

class Market final : public Counted<Market> {
public:
    static constexpr SingletonOptions Options{.IsPrefab = true};
};

class Tables final : public Counted<Tables> {
public:
    static constexpr SingletonOptions Options{.Name = "all-tables", .IsPrefab = true, .DontInstantiate = true};
};

class Farmer final : public Component {
protected:
    // The lookup has to return an instance that is already awake, even in the middle of building
    // the scene.
    void OnCreate() override { EXPECT_EQ(Weather::Instance().Awakenings, 1); }
};

class SingletonTest : public support::EngineTest {
protected:
    SingletonTest() : EngineTest([](TypeRegistry& types) { types.Add<Weather, Market, Tables, Farmer>(); }) {}
};

TEST_F(SingletonTest, IsCreatedOnFirstUseAndAgainAfterItsDestruction)
{
    EXPECT_FALSE(Weather::HasInstance());
    const Ref<Weather> first = Weather::Instance();
    EXPECT_EQ(first->Name(), "[WEATHER]");
    EXPECT_EQ(first->Awakenings, 1);

    DestroyNow(first->GetObject());
    EXPECT_FALSE(Weather::HasInstance());
    // The count belongs to the object, so a new instance shows 1 where a revived one would show 2.
    EXPECT_EQ(Weather::Instance().Awakenings, 1);
}

TEST_F(SingletonTest, WakesEarlyWhenAskedForAndDestroysDuplicates)
{
    Build(R"({"name": "Farm", "components": {"Farmer": {}}, "children": {
        "First": {"components": {"Weather": {}}}, "Second": {"components": {"Weather": {}}}}})");
    EXPECT_EQ(Weather::Instance().Name(), "First");
    EXPECT_EQ(Weather::Instance().Awakenings, 1);
    EXPECT_EQ(Scene::Find("Farm/Second"), nullptr);
}

TEST_F(SingletonTest, ComesFromItsOriginalWithOrWithoutACopy)
{
    // No asset exists yet, and the failed lookup must leave nothing behind, or the later ones
    // could not succeed.
    EXPECT_THROW(Market::Instance(), Error);
    EXPECT_FALSE(Market::HasInstance());

    WriteAsset("Prefabs/[MARKET].json", R"({"components": {"Market": {}}})");
    WriteAsset("Prefabs/[ALL-TABLES].json", R"({"components": {"Tables": {}}})");
    EXPECT_TRUE(Market::Instance().IsActiveAndEnabled());
    EXPECT_TRUE(Tables::Instance().GetObject().IsStored());
    // Tables wakes too although it stays a stored original, so the sum is 1 + 1.
    EXPECT_EQ(Market::Instance().Awakenings + Tables::Instance().Awakenings, 2);
}

}  // namespace
}  // namespace library
