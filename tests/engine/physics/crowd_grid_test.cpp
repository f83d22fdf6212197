/*
 * Checks CrowdGrid against a plain search over the same boxes. The fixture's Put and Remove change
 * the grid and the list together, and ExpectAgreement then asks both the same question. Changes
 * must go through those two methods, or the list no longer describes the grid. The last test talks
 * to the grid directly, because it counts allocations and needs no list. Fixed seeds make the
 * random crowds repeat from run to run.
 */
#include "engine/physics/crowd_grid.h"

#include "engine/core/error.h"
#include "engine/math/random.h"
#include "support/allocation_count.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct Box {
    Vector3 Min;
    Vector3 Max;
    int Layer = 0;
};

// Bounds are inclusive, so boxes that share just a face, edge or corner touch. The grid has to
// treat its borders the same way for the two results to agree.
bool Touch(const Box& a, Vector3 min, Vector3 max)
{
    return a.Min.x <= max.x && a.Max.x >= min.x && a.Min.y <= max.y && a.Max.y >= min.y && a.Min.z <= max.z &&
           a.Max.z >= min.z;
}

/// A grid and the same members in a plain list, which a query must agree with.
class CrowdGridTest : public testing::Test {
protected:
    // Adds the member or replaces the one with that index. The list grows to fit, and indices
    // skipped on the way stay empty until they are put.
    void Put(int index, Box box)
    {
        if (index >= Count(members))
            members.resize(static_cast<std::size_t>(index) + 1);
        members[static_cast<std::size_t>(index)] = box;
        grid.Put({.Min = box.Min, .Max = box.Max, .Index = index, .Layer = box.Layer});
    }

    // Empties the slot without shrinking the list, so other indices keep their meaning and this
    // one can be put again.
    void Remove(int index)
    {
        members[static_cast<std::size_t>(index)].reset();
        grid.Remove(index);
    }

    // Returns the indices in the order the grid visits them, which need not be ascending. A member
    // visited twice appears twice.
    std::vector<int> Found(Vector3 min, Vector3 max, LayerMask mask = LayerMask::All()) const
    {
        std::vector<int> found;
        grid.Visit(min, max, mask, [&](const CrowdGrid::Member& member) { found.push_back(member.Index); });
        return found;
    }

    std::vector<int> Expected(Vector3 min, Vector3 max, LayerMask mask = LayerMask::All()) const
    {
        std::vector<int> expected;
        for (int i = 0; i < Count(members); ++i) {
            const auto& box = members[static_cast<std::size_t>(i)];
            if (box && mask.Contains(box->Layer) && Touch(*box, min, max))
                expected.push_back(i);
        }
        return expected;
    }

    void ExpectAgreement(Vector3 min, Vector3 max, LayerMask mask = LayerMask::All()) const
    {
        std::vector<int> found = Found(min, max, mask);
        // Expected lists indices in ascending order, so the visiting order is sorted away.
        // Duplicates survive the sort and fail the comparison.
        std::ranges::sort(found);
        EXPECT_EQ(found, Expected(min, max, mask)) << "box from " << min.x << ", " << min.z;
    }

    CrowdGrid grid;
    std::vector<std::optional<Box>> members;
    RandomGenerator random{7};
};

// Builds bounds that are centered on the feet in x and z but start at their height and rise 2
// units: feet at y = 0.5 give 0.5 to 2.5.
Box Character(Vector3 feet, float radius = 0.58f, int layer = 0)
{
    return {feet - Vector3(radius, 0.0f, radius), feet + Vector3(radius, 2.0f, radius), layer};
}

TEST_F(CrowdGridTest, FindsWhatAPlainSearchFindsAsACrowdMovesLeavesAndChangesLayer)
{
    for (int i = 0; i < 300; ++i) {
        const Vector3 feet(random.Range(-3.0f, 3.0f), random.Range(0.0f, 0.5f), random.Range(-5.0f, 5.0f));
        Put(i, Character(feet, random.Range(0.2f, 0.9f), i % 3));
    }
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 300; ++i) {
            const std::optional<Box>& member = members[static_cast<std::size_t>(i)];
            // A member removed in the round before comes back at a new place and on layer 0, which
            // tests the reuse of an index.
            if (!member) {
                Put(i, Character({random.Range(-3.0f, 3.0f), 0.0f, random.Range(-5.0f, 5.0f)}));
                continue;
            }
            Box box = *member;
            const Vector3 step(random.Range(-0.3f, 0.3f), 0.0f, random.Range(-0.3f, 0.3f));
            box.Min += step;
            box.Max += step;
            // About one member in 17 changes layer in a round, in the same Put that moves it, so
            // the grid must update both at once.
            if (i % 17 == round % 17)
                box.Layer = (box.Layer + 1) % 3;
            Put(i, box);
            // Removal follows the move, so the grid has to find the member where it has just been
            // put. With 20 rounds, remainders 20 to 22 are never removed and those members stay
            // throughout.
            if (i % 23 == round)
                Remove(i);
        }
        for (int query = 0; query < 20; ++query) {
            const Vector3 center(random.Range(-4.0f, 4.0f), random.Range(0.0f, 2.0f), random.Range(-6.0f, 6.0f));
            const Vector3 reach(random.Range(0.0f, 1.5f), random.Range(0.0f, 1.0f), random.Range(0.0f, 1.5f));
            ExpectAgreement(center - reach, center + reach);
            // The same box with a single layer shows that the mask filters members and does not
            // merely skip a query when the layer is absent.
            ExpectAgreement(center - reach, center + reach, LayerMask::Of(round % 3));
        }
    }
    EXPECT_EQ(grid.Occupied(), LayerMask::Of(0) | LayerMask::Of(1) | LayerMask::Of(2));
}

// Members that spread out from the origin, across the edge of the cells kept side by side, and far beyond it.
TEST_F(CrowdGridTest, FindsWhatAPlainSearchFindsAsACrowdSpreadsFarFromTheOrigin)
{
    const Vector3 starts[] = {{0, 0, 0}, {63, 0, -63}, {-64.5f, 0, 20}, {-300, 0, 5000}};
    for (int i = 0; i < 120; ++i) {
        // The start depends on i modulo 4 and the direction on i modulo 9, so members from each
        // start walk in all nine directions, standing still included.
        const Vector3 start = starts[i % std::size(starts)];
        Put(i, Character(start + Vector3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f))));
    }
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < 120; ++i) {
            Box box = *members[static_cast<std::size_t>(i)];
            // Each group walks its own way, so the block grows on every side.
            const Vector3 step = Vector3(i % 3 - 1, 0, (i / 3) % 3 - 1) * 0.4f;
            box.Min += step;
            box.Max += step;
            Put(i, box);
        }
        for (int query = 0; query < 8; ++query) {
            // Queries are centered on a member, because random places between groups thousands of
            // units apart would nearly all find nothing.
            const Box& near = *members[static_cast<std::size_t>(random.Range(0, 120))];
            const Vector3 center = (near.Min + near.Max) * 0.5f;
            const Vector3 reach(random.Range(0.0f, 3.0f), 1.0f, random.Range(0.0f, 3.0f));
            ExpectAgreement(center - reach, center + reach);
        }
    }
}

TEST_F(CrowdGridTest, WideFarAndEmptyQueriesEndAndRepeat)
{
    for (int i = 0; i < 40; ++i)
        Put(i, Character({random.Range(-20.0f, 20.0f), 0.0f, random.Range(-20.0f, 20.0f)}));

    // A box over far more cells than there are members, one at the saturated edge, and one beyond it.
    const struct {
        Vector3 Min;
        Vector3 Max;
    } boxes[] = {
        {Vector3(-1e6f), Vector3(1e6f)},
        {Vector3(3e9f), Vector3(3e9f)},
        {Vector3(-1e30f), Vector3(-1e29f)},
        {{-21, -1, -21}, {21, 3, 21}},
    };
    for (const auto& box : boxes) {
        ExpectAgreement(box.Min, box.Max);
        // The results are compared unsorted, so the same query must also repeat its visiting
        // order.
        EXPECT_EQ(Found(box.Min, box.Max), Found(box.Min, box.Max));
    }

    for (int i = 0; i < 40; ++i)
        Remove(i);
    // The layers in use must be given up with their last member, not just gathered as members
    // arrive.
    EXPECT_EQ(grid.Occupied(), LayerMask());
    EXPECT_THAT(Found(Vector3(-1e6f), Vector3(1e6f)), testing::IsEmpty());
}

TEST_F(CrowdGridTest, ACrowdThatWalksWhereItHasBeenAllocatesNothing)
{
    int found = 0;
    const auto walk = [&](float offset) {
        for (int i = 0; i < 50; ++i) {
            const int row = i / 10, column = i % 10;
            const Box box = Character({static_cast<float>(column) + offset, 0.0f, static_cast<float>(row)});
            grid.Put({.Min = box.Min, .Max = box.Max, .Index = i, .Layer = box.Layer});
        }
        // The visitor only counts, since collecting indices in a vector would allocate by itself.
        // The box covers all 50 members at both offsets.
        grid.Visit({-1, 0, -1}, {12, 2, 6}, LayerMask::All(), [&](const CrowdGrid::Member&) { ++found; });
    };
    // The first two walks let the grid allocate what both positions need; the counted ones return
    // to the same places.
    walk(0.0f);
    walk(0.5f);
    EXPECT_EQ(support::CountAllocations([&] {
                  walk(0.0f);
                  walk(0.5f);
              }),
              0);
    // Four walks with 50 members each make 200, which proves that the counted walks found the
    // crowd too.
    EXPECT_EQ(found, 4 * 50);
}

}  // namespace
}  // namespace engine
