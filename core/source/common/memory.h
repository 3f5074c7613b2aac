// Status-returning allocation, plain (C library) and 32-byte aligned (platform).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/status.h"

namespace kozeb {

// Plain blocks: malloc and free.
errnum AllocBuffer(void** out, uint64_t byteCount);
errnum FreeBuffer(void* block);

// Aligned blocks from the platform allocator; released only with AlignedFree.
errnum AlignedAllocBuffer(void** out, uint64_t byteCount, int32_t alignment);
void AlignedFree(void* block);

constexpr int32_t kWorkAlignment = 32;

// Byte count of `count` elements of T; false when it cannot be represented.
template <class T>
bool ArrayBytes(int64_t count, uint64_t* bytes) {
    if (count < 0 || static_cast<uint64_t>(count) > SIZE_MAX / sizeof(T)) return false;
    *bytes = static_cast<uint64_t>(count) * sizeof(T);
    return true;
}

// Typed forms of AllocBuffer and AlignedAllocBuffer with a checked byte count.
// At least one element is allocated so that a count of 0 still gives a block.
template <class T>
errnum AllocArray(T** out, int64_t count) {
    uint64_t bytes = 0;
    *out = nullptr;
    if (!ArrayBytes<T>(count < 1 ? 1 : count, &bytes)) return kNoMemory;
    return AllocBuffer(reinterpret_cast<void**>(out), bytes);
}

template <class T>
errnum AlignedAllocArray(T** out, int64_t count) {
    uint64_t bytes = 0;
    *out = nullptr;
    if (!ArrayBytes<T>(count < 1 ? 1 : count, &bytes)) return kNoMemory;
    return AlignedAllocBuffer(reinterpret_cast<void**>(out), bytes, kWorkAlignment);
}

// Owners that release their block on every path out of a worker.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
struct AlignedFreeDeleter {
    void operator()(void* p) const { AlignedFree(p); }
};
template <class T>
using Buffer = std::unique_ptr<T[], FreeDeleter>;
template <class T>
using AlignedBuffer = std::unique_ptr<T[], AlignedFreeDeleter>;

template <class T>
errnum MakeBuffer(Buffer<T>* owner, int64_t count) {
    T* p = nullptr;
    errnum status = AllocArray(&p, count);
    owner->reset(p);
    return status;
}

template <class T>
errnum MakeAlignedBuffer(AlignedBuffer<T>* owner, int64_t count) {
    T* p = nullptr;
    errnum status = AlignedAllocArray(&p, count);
    owner->reset(p);
    return status;
}

}  // namespace kozeb
