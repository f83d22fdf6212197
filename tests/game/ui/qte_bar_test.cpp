/*
 * Checks a timing bar whose needle swings from 0 to -90 degrees and back over coloured zones. The
 * fixture can set the needle's rotation directly, so the zone lookup is tested without a sweep.
 * Play starts the swing from rest, fixed time steps move it, and Stop holds the needle and flashes
 * the zone it stands in.
 */
#include "game/ui/ui_qte_bar.h"

#include "engine/math/scalar.h"
#include "engine/ui/ui_image.h"
#include "game/register.h"
#include "library/extenders/color_extender.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;
using support::Near;

/// A bar with the fallback zone 0, zone 1 from 30 to 48 degrees, zone 2 from 42 to 69 degrees (overlapping zone 1) and
/// an unrotated zone 3 from 0 to 9 degrees, all clockwise from the needle at rest.
class QTEBarTest : public support::EngineTest {
protected:
    // At the default speed the needle covers 90 degrees in 0.6 seconds, so one frame is 15
    // degrees.
    static constexpr float Frame = 0.1f;
    static constexpr Color Red{0.9f, 0.45f, 0.45f, 1.0f};

    QTEBarTest() : EngineTest(RegisterGame) {}

    // The order in _zones gives the index. A zone ends at its start plus fill amount x sweep: zone
    // 1 at 30 + 0.2 x 90 = 48. With an empty list the images still exist but belong to no zone.
    UIQTEBar& MakeBar(float needleAngle = 0.0f,
                      std::string_view zones = R"(["./Zone0", "./Zone1", "./Zone2", "./Zone3"])")
    {
        UIQTEBar& bar = Build<UIQTEBar>(fmt::format(R"({{
            "components": {{"Canvas": {{}}, "UIQTEBar": {{"_cursor": "./Needle", "_zones": {}}}}},
            "children": {{
                "Needle": {{"rotation": [0, 0, {}], "components": {{"RectTransform": {{"_size": [8, 200]}}}}}},
                "Zone0": {{"components": {{"RectTransform": {{}}, "UIImage": {{"_fill": "Clockwise", "_fillSweep": 90}}}}}},
                "Zone1": {{"rotation": [0, 0, -30], "components": {{"RectTransform": {{}},
                    "UIImage": {{"_fill": "Clockwise", "_fillSweep": 90, "_fillAmount": 0.2, "_color": [0.9, 0.45, 0.45, 1]}}}}}},
                "Zone2": {{"rotation": [0, 0, -42], "components": {{"RectTransform": {{}},
                    "UIImage": {{"_fill": "Clockwise", "_fillSweep": 90, "_fillAmount": 0.3}}}}}},
                "Zone3": {{"components": {{"RectTransform": {{}},
                    "UIImage": {{"_fill": "Clockwise", "_fillSweep": 90, "_fillAmount": 0.1}}}}}}}}}})",
                                                    zones, needleAngle));
        _needle = *bar.GetTransform().Find("Needle");
        return bar;
    }

    /// Degrees about z, with the clockwise sweep negative.
    float Needle() const
    {
        // A reading above 180 is folded to its negative equal, so 315 becomes -45.
        const float z = _needle->LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    void PointAt(float degrees) { _needle->SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

    static UIImage& Zone(const UIQTEBar& bar, int index)
    {
        return *Ref(bar.GetTransform().Find(fmt::format("Zone{}", index))->GetObject().GetComponent<UIImage>());
    }

private:
    Ref<Transform> _needle;
};

TEST_F(QTEBarTest, TheNeedleIsInTheHighestZoneThatHoldsItsAngle)
{
    UIQTEBar& bar = MakeBar();
    struct Case {
        float Degrees;
        int Zone;
    };
    // -46 lies in zones 1 and 2 and goes to the higher index; 0 shows that a zone's start belongs
    // to it; 10 lies outside them all and falls back to 0.
    for (const auto& [degrees, zone] : {Case{-40, 1}, Case{-46, 2}, Case{-50, 2}, Case{-80, 0}, Case{-25, 0},
                                        Case{0, 3}, Case{-5, 3}, Case{-15, 0}, Case{10, 0}}) {
        PointAt(degrees);
        EXPECT_EQ(bar.ZoneIndex(), zone) << degrees;
    }

    Zone(bar, 2).SetFillAmount(0.0f);
    PointAt(-50);
    EXPECT_EQ(bar.ZoneIndex(), 0) << "Past zone 1, which ends at 48 degrees";
}

TEST_F(QTEBarTest, AtTheDefaultSpeedTheNeedleSweepsOutAndBackEveryOnePointTwoSeconds)
{
    // Starting at -20 shows that Play itself puts the needle at 0, before any step.
    UIQTEBar& bar = MakeBar(-20.0f);
    bar.Play();
    EXPECT_NEAR(Needle(), 0.0f, 1e-3f) << "The sweep starts at rest at once";
    EXPECT_EQ(bar.ZoneIndex(), 3);
    for (const float expected : {-15.0f, -30.0f, -45.0f, -60.0f, -75.0f, -90.0f, -75.0f, -60.0f, -45.0f, -30.0f, -15.0f,
                                 0.0f, -15.0f, -30.0f}) {
        Step(1, Frame);
        ASSERT_NEAR(Needle(), expected, 0.01f);
    }
}

TEST_F(QTEBarTest, StopHoldsTheNeedleAndPlayStartsOverFromRest)
{
    UIQTEBar& bar = MakeBar();
    bar.Play();
    Step(3, Frame);
    bar.Stop();
    Step(5, Frame);
    EXPECT_NEAR(Needle(), -45.0f, 0.01f);
    EXPECT_EQ(bar.ZoneIndex(), 2);

    // Play reuses the sweep it has, so three steps still give 45 degrees. Disabling drops that
    // sweep, and the next Play makes one with the new speed, where 2 means twice the duration: 6
    // steps x 7.5 = 45.
    bar.Speed = 2.0f;
    bar.Play();
    EXPECT_NEAR(Needle(), 0.0f, 1e-3f);
    Step(3, Frame);
    EXPECT_NEAR(Needle(), -45.0f, 0.01f) << "A new speed waits for the next sweep that is made";

    bar.SetEnabled(false);
    Step(2, Frame);
    EXPECT_NEAR(Needle(), -45.0f, 0.01f) << "Disabling leaves the needle where it was";
    bar.SetEnabled(true);
    bar.Play();
    EXPECT_NEAR(Needle(), 0.0f, 1e-3f);
    Step(6, Frame);
    EXPECT_NEAR(Needle(), -45.0f, 0.01f) << "A fresh sweep at half the pace";
}

TEST_F(QTEBarTest, StopFlashesTheZoneUnderTheNeedleTwiceAsLaidOutBeforeAnyPlay)
{
    UIQTEBar& bar = MakeBar(-40.0f);
    const Color bright{1.08f, 0.54f, 0.54f, 1.0f};
    bar.Stop();
    // Each flash takes 0.1 seconds, one step at 1.2 times the colour (0.9 x 1.2 = 1.08) and one
    // back. The fifth step shows that no third flash follows.
    for (const Color expected : {bright, Red, bright, Red, Red}) {
        Step(1, 0.05f);
        EXPECT_TRUE(Near(Zone(bar, 1).GetColor(), expected));
    }
    EXPECT_NEAR(Needle(), -40.0f, 0.01f) << "There was no sweep to hold";
    EXPECT_TRUE(Near(Zone(bar, 0).GetColor(), Colors::White));

    bar.Stop();
    Step(1, 0.05f);
    // The zone is bright at this moment, so the new flash takes that as the colour to return to
    // and ends on it.
    bar.Stop();
    Run(0.5f, 0.05f);
    EXPECT_TRUE(Near(Zone(bar, 1).GetColor(), bright)) << "A second flash starts from the colour of the moment";

    PointAt(-15.0f);
    bar.Stop();
    Step(1, 0.05f);
    EXPECT_TRUE(Near(Zone(bar, 0).GetColor(), library::V(Colors::White, 1.2f))) << "Zone 0 flashes when no other holds";
}

TEST_F(QTEBarTest, WithoutZonesStopFailsAndChangesNothing)
{
    UIQTEBar& bar = MakeBar(0.0f, "[]");
    EXPECT_EQ(bar.ZoneIndex(), 0);
    bar.Play();
    Step(1, Frame);
    // ZoneIndex gives 0 even without zones, but Stop needs a real zone and throws. The needle then
    // goes on from -15 to -30, so the throw comes before the sweep is held.
    EXPECT_THROW(bar.Stop(), std::out_of_range);
    Step(1, Frame);
    EXPECT_NEAR(Needle(), -30.0f, 0.01f);
}

}  // namespace
}  // namespace game
