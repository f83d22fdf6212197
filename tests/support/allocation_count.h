#pragma once

#include <cstdint>

namespace support {

/// How often this thread has called operator new.
std::int64_t AllocationCount();

template <class Work>
std::int64_t CountAllocations(Work&& work)
{
    const std::int64_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

}  // namespace support
