/*
 * Owns the single switch, constructed on first use, that all resampler allocations share.
 */
#include "resample/resampler_memory.h"

namespace kozeb {
namespace resample {

AllocationSwitch& ResamplerAllocations() {
    static AllocationSwitch resamplerSwitch;
    return resamplerSwitch;
}

}  // namespace resample
}  // namespace kozeb
