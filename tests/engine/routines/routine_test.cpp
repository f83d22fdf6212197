/*
 * Starts small coroutines, steps frames of known length and counts how often each was resumed. One
 * helper counts its own steps, and the other makes a single call and then fails the test if it is
 * resumed again. The tests cover the pace of each segment, waiting, stopping, errors, nesting and
 * posted calls.
 */
#include "engine/routines/routine.h"

#include "engine/routines/post.h"
#include "support/allocation_count.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using RoutineTest = support::EngineTest;

// Start runs the body up to its first wait, so the count is 1 at once and n after n - 1 resumes.
// With a limit of 2 the routine ends at its first resume.
Routine Counting(int* steps, Wait wait = NextStep(), int limit = 1000)
{
    while (++*steps < limit)
        co_await wait;
}

// With stepsBefore at 0 the call happens inside Start itself, otherwise in a later resume.
Routine Calling(std::function<void()>* call, int stepsBefore)
{
    for (int i = 0; i < stepsBefore; ++i)
        co_await NextStep();
    (*call)();
    co_await NextStep();
    ADD_FAILURE() << "The routine went on";
}

TEST_F(RoutineTest, EachSegmentKeepsItsPace)
{
    // The 100 frames of 0.01 s make one second, which holds 50 physics steps of 0.02 s.
    const std::pair<Segment, int> cases[] = {{Segment::Frame, 100},
                                             {Segment::PhysicsStep, 50},
                                             {Segment::Slow, 7},
                                             {Segment::RealTime, 100},
                                             {Segment::EndOfFrame, 100}};
    for (const auto& [segment, resumes] : cases) {
        int steps = 0;
        const RoutineHandle handle = Routines::Start(Counting(&steps), segment);
        EXPECT_EQ(steps, 1);
        Step(100, 0.01f);
        EXPECT_NEAR(steps - 1, resumes, segment == Segment::Slow ? 1 : 0);
        // The routine writes to steps through a pointer, and steps ends with this pass of the
        // loop.
        handle.Stop();
    }
}

TEST_F(RoutineTest, OnlyAnEndOfFrameRoutineResumesInTheFrameThatStartedIt)
{
    int frame = 0;
    int endOfFrame = 0;
    std::function<void()> start = [&] {
        Routines::Start(Counting(&frame));
        Routines::Start(Counting(&endOfFrame), Segment::EndOfFrame);
    };
    const RoutineHandle starter = Routines::Start(Calling(&start, 1), Segment::PhysicsStep);
    Step(1, 0.02f);
    starter.Stop();
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(endOfFrame, 2);
}

TEST_F(RoutineTest, WaitsNeverEndEarlyAndFollowTheirClock)
{
    int scaled = 0;
    int real = 0;
    int follower = 0;
    const RoutineHandle first = Routines::Start(Counting(&scaled, Wait(1.0f), 2));
    Routines::Start(Counting(&real, Wait(1.0f), 2), Segment::RealTime);
    Routines::Start(Counting(&follower, Wait(first), 2));

    Time::SetScale(0.5f);
    Step(7, 0.25f);
    // Seven frames are 1.75 s of real time but only 0.875 s at half speed. The eighth completes
    // the scaled second, and the follower resumes in that same frame.
    EXPECT_EQ(std::tuple(scaled, real, follower), std::tuple(1, 2, 1));
    Step(1, 0.25f);
    EXPECT_EQ(std::tuple(scaled, follower), std::tuple(2, 2));
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, ABoundRoutineEndsForGoodWithItsObjectsActivePeriod)
{
    SceneObject& object = SceneObject::Create("Object");
    int steps = 0;
    const RoutineHandle handle = Routines::Start(Counting(&steps), object);
    object.SetActive(false);
    EXPECT_FALSE(Routines::Start(Counting(&steps), object).IsRunning());
    object.SetActive(true);
    EXPECT_FALSE(handle.IsRunning());
    Step();
    // The second start, on an inactive object, did not run even the first part of the body.
    EXPECT_EQ(steps, 1);

    const RoutineHandle next = Routines::Start(Counting(&steps), object);
    handle.Stop();
    EXPECT_TRUE(next.IsRunning()) << "a stale handle cannot stop the routine that took its place";
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndAnErrorEndsIt)
{
    RoutineHandle handle;
    std::function<void()> stop = [&] { handle.Stop(); };
    // The call waits for one resume, so handle has been assigned by the time the routine stops
    // itself.
    handle = Routines::Start(Calling(&stop, 1));

    std::function<void()> fail = [] { Fail("broken"); };
    // An error before the first wait reaches the caller of Start; after a wait it is logged
    // instead.
    EXPECT_THROW(Routines::Start(Calling(&fail, 0)), Error);
    Routines::Start(Calling(&fail, 1));
    Step(3);
    ExpectError("broken");
    EXPECT_EQ(Routines::RunningCount(), 0);
}

Routine Outer(int* steps)
{
    co_await Counting(steps, Wait(0.5f), 2);
    Routine inner = Counting(steps, Wait(0.5f), 4);
    while (inner.Step())
        co_await inner.CurrentWait();
    *steps = 100;
}

TEST_F(RoutineTest, InnerRoutinesForwardTheirWaitsAndResumingAllocatesNothing)
{
    int steps = 0;
    Routines::Start(Outer(&steps));
    Step(2, 0.25f);
    // After 0.5 s the first inner routine ends at 2 and the second takes its first step at once,
    // giving 3. Another 0.5 s brings 4, which ends it, and then 100.
    EXPECT_EQ(steps, 3);
    Step(2, 0.25f);
    EXPECT_EQ(steps, 100);

    Routines::Start(Counting(&steps));
    EXPECT_EQ(support::CountAllocations([&] { Step(5); }), 0);
}

TEST_F(RoutineTest, APostedCallRunsOnceUnlessItsOwnerHasDied)
{
    SceneObject& owner = SceneObject::Create("Owner");
    int calls = 0;
    Post(owner, [&] {
        ++calls;
        // A call posted from a posted call waits for a later step, by which time the owner is gone
        // and it is dropped.
        Post(owner, [&] { ++calls; });
    });
    Step();
    EXPECT_EQ(calls, 1);
    DestroyNow(owner);
    Step();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
