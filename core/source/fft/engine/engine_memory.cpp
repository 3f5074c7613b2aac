/*
 * Shares one allocation switch across the engine and frees its arrays.
 */
#include "fft/engine/engine_memory.h"

namespace kozeb {
namespace fft {

AllocationSwitch& EngineAllocations() {
    // Initialised once, even under concurrent first calls.
    static AllocationSwitch engineSwitch;
    return engineSwitch;
}

void FreeEngineArray(void* block) { FreeBuffer(block); }

}  // namespace fft
}  // namespace kozeb
