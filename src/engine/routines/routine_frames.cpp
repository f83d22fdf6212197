#include "engine/routines/routine.h"

#include <array>

namespace engine {
namespace {

constexpr std::size_t SizeStep = 64;

#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t LargestRecycled = 0;  // a recycled frame would hide a use after its end
#else
constexpr std::size_t LargestRecycled = 1024;
#endif

struct SpareFrame {
    SpareFrame* Next;
};

std::size_t StepsOf(std::size_t size)
{
    return (size + SizeStep - 1) / SizeStep;
}

/// By size in steps. They hold only memory, so they may outlive an engine.
thread_local std::array<SpareFrame*, LargestRecycled / SizeStep + 1> spareFrames{};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    if (size > LargestRecycled)
        return ::operator new(size);
    SpareFrame*& first = spareFrames[StepsOf(size)];
    return first ? std::exchange(first, first->Next) : ::operator new(StepsOf(size) * SizeStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size)
{
    if (size > LargestRecycled)
        return ::operator delete(frame);
    SpareFrame*& first = spareFrames[StepsOf(size)];
    first = new (frame) SpareFrame{first};
}

}  // namespace engine
