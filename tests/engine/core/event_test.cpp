/*
 * Checks Event together with what it relies on: Ref, Async and the log's own event. Handlers
 * belong to a component and are skipped once it is destroyed. The fixture's Raise() passes an
 * empty string through the handlers, so the returned letters show which ones ran and in what
 * order.
 */
#include "engine/core/event.h"

#include "engine/core/async.h"
#include "support/allocation_count.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

class Listener final : public Component {
public:
    void AppendA(std::string& text) { text += 'a'; }
    void AppendB(std::string& text) { text += 'b'; }
    void Count() { ++Calls; }

    int Calls = 0;
};

class EventTest : public support::EngineTest {
protected:
    std::string Raise()
    {
        std::string text;
        event.Raise(text);
        return text;
    }

    Event<std::string&> event;
    Listener& listener = Make<Listener>();
};

TEST_F(EventTest, RemovalTakesTheLastRegistration)
{
    // Removing what was never added does nothing. Below, "aba" loses its last "a", and a removal
    // in another listener's name leaves the "b" in place.
    event.Remove(listener, &Listener::AppendA);
    event.Add(listener, &Listener::AppendA);
    event.Add(listener, &Listener::AppendB);
    event.Add(listener, &Listener::AppendA);
    EXPECT_EQ(Raise(), "aba");

    event.Remove(listener, &Listener::AppendA);
    event.Remove(Make<Listener>(), &Listener::AppendB);
    EXPECT_EQ(Raise(), "ab");
}

TEST_F(EventTest, ARaiseWalksASnapshotButSkipsTheDestroyed)
{
    Listener& doomed = Make<Listener>();
    const Ref<Listener> remover = Make<Listener>();
    // This handler runs first and changes the event in the middle of the raise. The removed
    // AppendA still runs, the added AppendB waits for the next raise, and the doomed listener's
    // handler is skipped. It even destroys its own owner while running.
    event.Add(*remover, [&] {
        event.Remove(listener, &Listener::AppendA);
        event.Add(listener, &Listener::AppendB);
        DestroyNow(doomed);
        DestroyNow(*remover);
    });
    event.Add(listener, &Listener::AppendA);
    event.Add(doomed, &Listener::AppendB);

    EXPECT_EQ(Raise(), "a");
    EXPECT_EQ(Raise(), "b");
    EXPECT_EQ(event.HandlerCount(), 1);
}

TEST_F(EventTest, AnErrorEndsTheRaise)
{
    event.Add(listener, [] { Fail("broken"); });
    event.Add(listener, &Listener::Count);
    EXPECT_THROW(Raise(), Error);
    EXPECT_EQ(listener.Calls, 0);
}

TEST_F(EventTest, RaisingAndReadingARefAllocateNothing)
{
    const Ref<Listener> ref = listener;
    event.Add(listener, &Listener::Count);
    event.Add(listener, [ref] { ref->Count(); });
    EXPECT_EQ(support::CountAllocations([&] { Raise(); }), 0);
    EXPECT_EQ(listener.Calls, 2);
    EXPECT_GT(support::CountAllocations([&] { event.Add(listener, [] {}); }), 0) << "the counter works";
}

TEST_F(EventTest, ARefOutlivesItsObjectAndNeverFindsTheNextOne)
{
    const Ref<Listener> ref = listener;
    const Ref<Component> asBase = ref;
    DestroyNow(listener);
    Step();
    const Ref<Listener> next = Make<Listener>();

    // A destroyed target makes the Ref false but leaves it set, which tells it apart from a Ref
    // that never had a target; the two give different errors.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsSet());
    EXPECT_EQ(ref, asBase);
    EXPECT_NE(ref, next);
    EXPECT_THAT(support::ErrorOf([&] { ref->Count(); }), HasSubstr("Listener was used after its destruction"));
    EXPECT_THAT(support::ErrorOf([] { Ref<Listener>()->Count(); }), HasSubstr("unset"));
}

TEST_F(EventTest, AnAnswerReachesEarlyAndLateContinuationsOfLiveOwners)
{
    const Async<int> answer;
    Listener& doomed = Make<Listener>();
    int sum = 0;
    answer.Then(listener, [&](int value) { sum += value; });
    answer.Then(doomed, [&] { sum += 100; });
    DestroyNow(doomed);

    // The first answer counts and the 50 is ignored. The early continuation adds 3, the late one
    // gets the stored 3 as well, and the doomed owner's 100 is never added.
    answer.Resolve(3);
    answer.Resolve(50);
    answer.Then(listener, [&](int value) { sum += value; });
    EXPECT_EQ(sum, 6);
}

// Unlike an ordinary raise, which ends at the first error, logging goes on to the next listener.
// The failure is not logged either, as that message would reach the failing listener again.
TEST_F(EventTest, ALogListenerThatFailsDoesNotSilenceTheOthers)
{
    Log::MessageReceived().Add(listener, [] { Fail("listener"); });
    Log::MessageReceived().Add(listener, &Listener::Count);
    Log::Info("Hello {}", 1);
    EXPECT_EQ(listener.Calls, 1);
    EXPECT_EQ(CountLogged("listener"), 0);
}

}  // namespace
}  // namespace engine
