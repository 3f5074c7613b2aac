// The passes of every table radix, compiled once per instruction set; the
// kernel tables of the plans take the fastest set the processor runs.
//
// Each set compiles in parts, one object each (the build makes their sources
// from kernel_set_part.inc), so that a parallel build runs the large prime
// radices, whose kernels take the longest to compile, side by side. A part
// holds the passes of its radices and NULL at every other index.
#pragma once

#include <array>

#include "common/cpu_clones.h"
#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

struct KernelSet {
    std::array<RealLeafFn, kKernelTableSize> realLeaf;
    std::array<RealTwiddleFn, kKernelTableSize> realTwiddle;
    std::array<CxLeafFn, kKernelTableSize> cxLeaf;
    std::array<CxTwiddleFn, kKernelTableSize> cxTwiddle;
    std::array<RealTwiddleToBinsFn, kKernelTableSize> realTwiddleToBins;  // where HasBinsPass
    std::array<RealLeafAcrossFn, kKernelTableSize> realLeafAcross;
};

enum class KernelIsa : int {
    kBaseline = 0,  // any x86-64: two lanes of SSE2
    kAvx = 1,       // four lanes; every result equal to the baseline's
    kAvx512 = 2,    // AVX-512 F and VL: eight lanes (four for the primes from 29 on); the same results again
};

// Builds without processor dispatch (KOZEB_CPU_DISPATCH 0) compile the
// baseline set only.
constexpr bool kDispatchedKernelSets = KOZEB_CPU_DISPATCH != 0;

// The parts of a set (the build compiles as many), and the part that holds
// the passes of a table radix: the primes from 31 on alone, 29 with 32, and
// the other radices in two parts.
constexpr int kKernelSetParts = 7;
constexpr int KernelSetPartOf(int radix) {
    switch (radix) {
        case 29:
        case 32: return 2;
        case 31: return 3;
        case 37: return 4;
        case 41: return 5;
        case 43: return 6;
        default: return radix <= 13 ? 0 : 1;
    }
}

template <KernelIsa Isa, int Part>
struct KernelSetPart {
    static const KernelSet kernels;
};

// Defined in the parts' own objects.
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 0>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 1>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 2>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 3>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 4>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 5>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kBaseline, 6>::kernels;
#if KOZEB_CPU_DISPATCH
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 0>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 1>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 2>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 3>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 4>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 5>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx, 6>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 0>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 1>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 2>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 3>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 4>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 5>::kernels;
template <> const KernelSet KernelSetPart<KernelIsa::kAvx512, 6>::kernels;
#endif

// The whole set of an instruction set (the AVX and AVX-512 sets only where
// kDispatchedKernelSets), assembled from its parts.
KernelSet AssembledKernelSet(KernelIsa isa);

}  // namespace fft
}  // namespace kozeb
