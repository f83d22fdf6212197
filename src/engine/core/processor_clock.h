#pragma once

namespace engine {

/// The seconds of processor time that the calling thread has used. Unlike the wall clock, it stands still while the
/// thread waits or another one has the processor, so it measures work on a busy machine too.
double ThreadProcessorSeconds();

}  // namespace engine
