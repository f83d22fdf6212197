/*
 * Drives tweens and sequences by hand-stepped frames and checks the value they write and the order
 * in which their callbacks fire. The fixture's tweens read and write one shared float and are tied
 * to one target object, while Note appends a letter per callback so that a whole history compares
 * as one string. A tween reads its start value at its first update, so changes to the float before
 * that step count. The last tests evaluate the easing curves directly, without a tween.
 */
#include "engine/tweens/tween.h"

#include "support/allocation_count.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class TweenTest : public support::EngineTest {
protected:
    Tween To(float end, float duration)
    {
        return Tweens::To(
            target, [this] { return value; }, [this](float next) { value = next; }, end, duration);
    }

    Tween::Callback Note(char letter)
    {
        return [this, letter] { notes += letter; };
    }

    // Quarters of a second are exact in binary, so times add up without rounding and many tests
    // can compare values exactly.
    void Quarters(int count) { Step(count, 0.25f); }

    SceneObject& target = SceneObject::Create("Target");
    float value = 0.0f;
    std::string notes;
};

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAndEasesOut)
{
    const Tween tween = To(20.0f, 0.5f).SetDelay(0.25f).OnComplete(Note('c')).OnKill(Note('k'));
    value = 10.0f;
    target.SetActive(false);
    // The delay takes the first quarter, so the tween is halfway at 0.5 s. It starts from 10, not
    // from the 0 it was created at, and 17.5 is three quarters of the way to 20: the default ease
    // is ahead of linear. The inactive target doesn't hold it up.
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 17.5f);
    Quarters(1);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(notes, "ck");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingSkipsCompletionAndDestructionIsSilent)
{
    const Tween killed = To(1.0f, 1.0f).OnComplete(Note('c')).OnKill(Note('k'));
    killed.Kill();
    killed.Kill();
    // The kill callback starts another tween while KillAll is running. That one isn't counted and
    // survives the call, then ends with its target without sounding c or x.
    To(1.0f, 1.0f).OnKill([&] { To(2.0f, 0.25f).OnComplete(Note('c')).OnKill(Note('x')); });
    EXPECT_EQ(Tweens::KillAll(), 1);

    DestroyNow(target);
    Quarters(4);
    EXPECT_EQ(notes, "k");
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, LoopsCountLegsAndUnscaledTweensIgnoreThePause)
{
    Time::SetScale(0.0f);
    const Tween tween = To(8.0f, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo).SetUnscaled();
    // Each leg lasts two quarters, so four loops are up, down, up, down and take 2 s. Were a loop
    // a round trip, the tween would still be active at the end.
    for (const float expected : {4, 8, 4, 0, 4, 8, 4, 0}) {
        EXPECT_TRUE(tween.IsActive());
        Quarters(1);
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ASequencePlaysItsTimelineInOrderEvenAcrossALongFrame)
{
    Tweens::MakeSequence(target)
        .AppendCallback(Note('a'))
        .Append(To(10.0f, 0.1f).OnComplete(Note('b')))
        .AppendInterval(0.1f)
        .Append(To(20.0f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Note('c'))
        .SetLoops(2)
        .OnComplete(Note('!'));
    // One pass lasts 0.3 s: a tween, a gap and a tween of 0.1 s each. At 0.25 s the second tween
    // is halfway from 10 to 20. The next frame runs to 0.5 s, crossing the end of the first pass,
    // so it must sound c and then a and b of the second pass in that order.
    Quarters(1);
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Quarters(2);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(notes, "abcabc!");
}

TEST_F(TweenTest, APunchEndsExactlyWhereItBegan)
{
    Transform& transform = target.GetTransform();
    // These fractions aren't exact in binary, so adding an offset and taking it away again could
    // miss them by a rounding error, which the exact comparison at the end would catch.
    transform.SetLocalScale({0.3f, 0.7f, 1.1f});
    Tweens::PunchScale(transform, Vector3(0.5f), 0.4f);
    Step(3);
    EXPECT_GT(transform.LocalScale().x, 0.7f);
    Run(0.5f);
    EXPECT_EQ(transform.LocalScale(), Vector3(0.3f, 0.7f, 1.1f));
}

TEST_F(TweenTest, APauseHoldsATweenAndARestartGoesBackToItsStartAtOnce)
{
    value = 2.0f;
    const Tween tween = To(10.0f, 1.0f).SetEase(Ease::Flash, 2).SetLoops(-1).OnComplete(Note('c'));
    // With two flashes one leg goes up and back, so a quarter of it is halfway up: 2 + 8 * 0.5 =
    // 6. The loops are endless, which is why the completion callback must stay silent.
    Quarters(1);
    EXPECT_EQ(value, 6.0f);
    tween.Pause();
    Quarters(3);
    EXPECT_EQ(value, 6.0f);
    EXPECT_TRUE(tween.IsActive());

    // Restarting also ends the pause: no resume is called, yet the next two quarters reach the
    // peak.
    tween.Restart();
    EXPECT_EQ(value, 2.0f) << "It starts from where it read its start, not from where it was paused";
    Quarters(2);
    EXPECT_EQ(value, 10.0f);
    tween.Restart();
    Quarters(3);
    EXPECT_EQ(value, 6.0f);
    Quarters(1);
    EXPECT_EQ(value, 2.0f) << "An even count of flashes ends where it began";
    EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, ARestartedSequenceReplaysItsCallbacksAndItsTweensFollowOnlyIt)
{
    const Tween inner = To(10.0f, 0.5f).SetEase(Ease::Linear);
    const Sequence sequence =
        Tweens::MakeSequence(target).AppendCallback(Note('a')).Append(inner).AppendCallback(Note('b'));
    Quarters(1);
    EXPECT_EQ(value, 5.0f);
    // The restart rewinds the inner tween too, and the callback at time zero sounds again, hence
    // the two a's. The inner tween can't be paused by itself, since its time comes from the
    // sequence.
    sequence.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_THAT(support::ErrorOf([&] { inner.Pause(); }), testing::HasSubstr("sequence"));
    Quarters(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(notes, "aab");

    EXPECT_THAT(support::ErrorOf([&] { To(1.0f, 1.0f).SetEase(Ease::Flash, 0); }), testing::HasSubstr("flash"));
}

TEST_F(TweenTest, TweensAndTheirSmallCallbacksAllocateNothingOnceAsManyHaveRun)
{
    Transform& transform = target.GetTransform();
    int completed = 0;
    const auto play = [&] {
        // Completing first ends the tweens of the previous round, which are only halfway through
        // their 0.5 s, so the number alive stays the same from round to round.
        Tweens::Complete(transform);
        Tweens::Complete(target);
        Tweens::PunchScale(transform, Vector3(0.2f), 0.5f);
        To(1.0f, 0.5f).OnComplete([&completed] { ++completed; }).OnKill([this] { value = 0.0f; });
        Quarters(1);
    };
    // The warm-up rounds let storage grow to its working size before allocations are counted.
    play();
    play();
    EXPECT_EQ(support::CountAllocations([&] {
                  for (int i = 0; i < 4; ++i)
                      play();
              }),
              0);
    // Six rounds ran, and each completed the tween of the round before it; the last one is still
    // under way.
    EXPECT_EQ(completed, 5);
    Tweens::Complete(transform);
    EXPECT_EQ(transform.LocalScale(), Vectors::One);
}

TEST(Eases, AFlashRunsUpAndBackInStraightLines)
{
    struct Case {
        float T;
        int Flashes;
        float Expected;
    };
    // The curve follows t times the number of flashes, rising over odd stretches and falling over
    // even ones: 0.375 * 4 = 1.5 is halfway down the second, so 0.5. An odd count therefore ends
    // at 1 and an even one at 0. Zero flashes give t itself here, although SetEase refuses them.
    for (const auto& [t, flashes, expected] :
         {Case{0.25f, 1, 0.25f}, Case{1.0f, 1, 1.0f}, Case{0.25f, 2, 0.5f}, Case{0.5f, 2, 1.0f}, Case{0.75f, 2, 0.5f},
          Case{1.0f, 2, 0.0f}, Case{0.25f, 4, 1.0f}, Case{0.375f, 4, 0.5f}, Case{0.5f, 4, 0.0f}, Case{1.0f, 3, 1.0f},
          Case{0.5f, 0, 0.5f}})
        EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, t, flashes), expected) << t << " with " << flashes;
}

TEST(Eases, RunFromZeroToOneWithoutAJump)
{
    // The loop relies on the enum being contiguous from zero; an ease declared after InOutBounce
    // isn't covered.
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        const auto ease = static_cast<Ease>(index);
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Evaluate(ease, (i + 1) / 1000.0f), Evaluate(ease, i / 1000.0f), 0.05f) << NameOf(ease) << i;
    }
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 1e-3f);
}

}  // namespace
}  // namespace engine
