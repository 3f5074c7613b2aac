#include "common/memory.h"

#include "common/platform_math.h"

namespace kozeb {

errnum AllocBuffer(void** out, uint64_t byteCount) {
    void* block = byteCount > SIZE_MAX ? nullptr : std::malloc(static_cast<size_t>(byteCount));
    *out = block;
    return block ? kSuccess : kNoMemory;
}

errnum FreeBuffer(void* block) {
    std::free(block);
    return kSuccess;
}

void* AlignedMalloc(uint64_t byteCount, int32_t alignment) {
    return platform::MathMalloc(byteCount, alignment);
}

void AlignedFree(void* block) { platform::MathFree(block); }

errnum AlignedAllocBuffer(void** out, uint64_t byteCount, int32_t alignment) {
    *out = AlignedMalloc(byteCount, alignment);
    return *out ? kSuccess : kNoMemory;
}

errnum AlignedReallocBuffer(void** holder, uint64_t byteCount, int32_t alignment) {
    AlignedFree(*holder);
    return AlignedAllocBuffer(holder, byteCount, alignment);
}

errnum AlignedFreeBuffer(void* block) {
    AlignedFree(block);
    return kSuccess;
}

}  // namespace kozeb

void ZEBFree(void* block) { std::free(block); }
