/*
 * Checks parent and child transforms on small hierarchies built from JSON: each test builds one,
 * changes it and reads back poses, flags, sibling indexes or counts. Most changes can be read back
 * at once, but a destruction needs a Step before the hierarchy shows it.
 */
#include "engine/scene/transform.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using support::Near;
using TransformTest = support::EngineTest;

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAlsoThroughAMirror)
{
    // The magnitudes are equal on all axes because an uneven parent scale would shear the rotated
    // child into a pose that position, rotation and scale can't hold. [-1, 1, 1] and -1 mirror;
    // [-2, -2, 2] flips two axes, which amounts to a half turn.
    for (const char* scale : {"2", "[-1, 1, 1]", "[-2, -2, 2]", "-1"}) {
        SCOPED_TRACE(scale);
        Transform& parent =
            Build(fmt::format(R"({{"position": [1, 2, 3], "rotation": [10, 40, 0], "scale": {}, "children":
            {{"Child": {{"position": [1, 0, 2], "rotation": [0, 30, 20], "scale": [1, 2, 3]}}}}}})",
                              scale))
                .GetTransform();
        Transform& child = parent.Child(0);
        const Vector3 corner = child.TransformPoint({1, 2, 3});
        EXPECT_TRUE(Near(child.InverseTransformPoint(corner), {1, 2, 3}));

        child.SetParent(nullptr);
        EXPECT_TRUE(Near(child.TransformPoint({1, 2, 3}), corner));
        child.SetParent(&parent);
        EXPECT_TRUE(Near(child.LocalPosition(), {1, 0, 2}));
        EXPECT_TRUE(Near(child.LocalEulerAngles(), {0, 30, 20}, 0.01f));
        EXPECT_TRUE(Near(child.LocalScale(), {1, 2, 3}));
    }
}

TEST_F(TransformTest, TheChangedFlagFollowsAncestorsUntilItIsCleared)
{
    Transform& parent =
        Build(R"({"children": {"Arm": {"children": {"Hand": {"position": [0, 0, 1]}}}}})").GetTransform();
    Transform& hand = *parent.Find("Arm/Hand");
    hand.ClearChanged();
    EXPECT_FALSE(hand.HasChanged());

    parent.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(hand.Position(), {1, 0, 0}));
    EXPECT_TRUE(hand.HasChanged());

    // Its own position gives no direction to look in, so the hand must keep facing right, where
    // the parent's 90 degree turn left it.
    hand.LookAt(hand.Position());
    EXPECT_TRUE(Near(hand.Forward(), Vectors::Right));
}

TEST_F(TransformTest, SiblingsKeepTheirOrder)
{
    Transform& parent = Build(R"({"children": {"A": {}, "B": {}, "C": {}}})").GetTransform();
    parent.Find("C")->SetAsFirstSibling();
    Destroy(parent.Find("A")->GetObject());
    // The order is now C, A, B: A keeps its place until the Step removes it, which moves B from 2
    // to 1.
    EXPECT_EQ(parent.Find("B")->SiblingIndex(), 2);
    Step();
    EXPECT_EQ(parent.Find("B")->SiblingIndex(), 1);
    EXPECT_THROW(parent.Child(2), std::out_of_range);
}

TEST_F(TransformTest, TheHierarchyCountTakesInInactiveDescendants)
{
    Transform& root = Build(R"({"children": {"A": {"active": false, "children": {"B": {}}}, "C": {}}})").GetTransform();
    EXPECT_EQ(root.HierarchyCount(), 4);
    EXPECT_EQ(root.Find("A")->HierarchyCount(), 2);
    EXPECT_EQ(root.Find("C")->HierarchyCount(), 1);
}

}  // namespace
}  // namespace engine
