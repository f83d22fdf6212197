/*
 * Reads the CPU clock of the calling thread and joins its seconds and nanoseconds into one double.
 */
#include "engine/core/processor_clock.h"

#include <ctime>

namespace engine {

double ThreadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

}  // namespace engine
