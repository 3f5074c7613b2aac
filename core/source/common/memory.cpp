/*
 * Turns the null result of a failed allocation into a status, and pairs each allocator with its
 * own release call.
 */
#include "common/memory.h"

#include "common/platform_math.h"

namespace kozeb {

errnum AllocBuffer(void** out, uint64_t byteCount) {
    // A count above SIZE_MAX fails here, because the cast would otherwise shorten it.
    void* block = byteCount > SIZE_MAX ? nullptr : std::malloc(static_cast<size_t>(byteCount));
    *out = block;
    return block ? kSuccess : kNoMemory;
}

errnum FreeBuffer(void* block) {
    std::free(block);
    return kSuccess;
}

errnum AlignedAllocBuffer(void** out, uint64_t byteCount, int32_t alignment) {
    *out = platform::MathMalloc(byteCount, alignment);
    return *out ? kSuccess : kNoMemory;
}

void AlignedFree(void* block) { platform::MathFree(block); }

}  // namespace kozeb

void ZEBFree(void* block) { std::free(block); }
