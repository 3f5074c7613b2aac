// The memory the transform engine takes while it plans and runs, asked for
// before the engine does (it ends the process when an allocation of its own
// fails), and the aligned arrays the plan cache plans and runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "common/platform_fft_plans.h"

namespace kozeb::platform {

// How the engine chooses a plan: quickly from its estimates, or by timing the
// candidates on scratch arrays.
enum class Planning { Estimated, Timed };

// Work memory this small is not asked for first: the check would cost a small
// transform a good part of its time and guard against little. It is there for
// the large blocks that an address-space limit refuses, and it is no
// guarantee anyway (another thread may take the memory between the check and
// the engine's allocation).
constexpr size_t kSmallWorkBytes = size_t{64} << 10;

// The bytes the engine may take while it plans the key, how asked, and on
// each execution of the plan it makes.
size_t PlanningBytes(const PlanKey& k, Planning how);
size_t ExecutionBytes(const PlanKey& k, Planning how);

// Whether a block of the size can be had now.
bool MemoryAvailable(size_t bytes);

// Sizes in bytes of the input and output arrays of a transform.
std::pair<size_t, size_t> ArrayBytes(const PlanKey& k);

// Memory of its own, handing out an address of a given engine alignment
// class (an offset from a 64-byte boundary); NULL when it cannot be had.
class AlignedBlock {
public:
    AlignedBlock(size_t bytes, int32_t offset) : block_(std::malloc(bytes + 128)) {
        if (block_) {
            const uintptr_t start = reinterpret_cast<uintptr_t>(block_);
            data_ = reinterpret_cast<void*>((start + 63) / 64 * 64 + static_cast<uintptr_t>(offset));
        }
    }
    ~AlignedBlock() { std::free(block_); }
    AlignedBlock(const AlignedBlock&) = delete;
    AlignedBlock& operator=(const AlignedBlock&) = delete;

    void* data() const { return data_; }

private:
    void* block_;
    void* data_ = nullptr;
};

// Scratch arrays with the alignment classes of the key: the engine plans on
// them (timing overwrites them), and the plan then serves any caller arrays of
// those classes.
class PlanningArrays {
public:
    explicit PlanningArrays(const PlanKey& k)
        : inPlace_(k.inPlace),
          in_(ArrayBytes(k).first, k.inAlignment),
          out_(k.inPlace ? 0 : ArrayBytes(k).second, k.outAlignment) {}

    bool ok() const { return in_.data() && out_.data(); }
    void* in() const { return in_.data(); }
    void* out() const { return inPlace_ ? in_.data() : out_.data(); }

private:
    bool inPlace_;
    AlignedBlock in_, out_;
};

}  // namespace kozeb::platform
