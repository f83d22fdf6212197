/*
 * Checks where InlineFunction stores its callable and what copying, moving and emptying it do,
 * using a shared_ptr's use count to see how many copies of a callable are alive.
 */
#include "engine/core/inline_function.h"

#include "support/allocation_count.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace engine {
namespace {

using Function = InlineFunction<int(int), 32>;

TEST(InlineFunctionTest, KeepsSmallCallablesInPlaceAndLargeOnesOnTheHeap)
{
    const auto shared = std::make_shared<int>(1);
    std::array<int, 16> large{};
    large[15] = 100;

    Function small;
    Function big;
    // The lambda with the shared_ptr fits into the 32 bytes, while the one with 16 ints takes 64
    // and causes the single allocation. The pointer itself was made outside the count.
    const std::int64_t allocations = support::CountAllocations([&] {
        small = [shared](int x) { return x + *shared; };
        big = [large](int x) { return x + large[15]; };
    });
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(shared.use_count(), 2);

    // Copies share nothing, and a moved-from function is empty.
    Function copies[] = {small, big};
    const Function moved = std::move(small);
    EXPECT_FALSE(small);  // NOLINT(bugprone-use-after-move): what a move leaves is the point
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(moved(1), 2);
    EXPECT_EQ(copies[0](1), 2);
    EXPECT_EQ(copies[1](1), 101);
    EXPECT_EQ(big(1), 101);

    copies[0] = nullptr;
    EXPECT_EQ(shared.use_count(), 2);
}

TEST(InlineFunctionTest, AnEmptyFunctionOrNullPointerGivesAnEmptyOneThatThrowsWhenCalled)
{
    // Stored like any other callable, an empty std::function or a null pointer would make the
    // function look filled. The loop's list copies them, so copies of empty functions are tested
    // too.
    const Function fromFunction = std::function<int(int)>();
    int (*none)(int) = nullptr;
    const Function fromPointer = none;
    for (const Function& empty : {fromFunction, fromPointer, Function()}) {
        EXPECT_FALSE(empty);
        EXPECT_THROW(empty(1), std::bad_function_call);
    }

    // A mutable callable keeps its own state from call to call.
    const Function counter = [count = 0](int step) mutable { return count += step; };
    counter(2);
    EXPECT_EQ(counter(3), 5);
}

}  // namespace
}  // namespace engine
