// The kernel tables, indexed by the radix itself (NULL at every index that
// is not a table radix): the baseline passes, or the AVX or AVX-512 passes
// where the processor has them. Building with KOZEB_FFT_BASELINE_ONLY defined
// keeps the baseline everywhere.
#include <utility>

#include "common/cpu_clones.h"
#include "fft/engine/kernel_sets.h"

namespace kozeb {
namespace fft {
namespace {

template <class Fn>
void TakePart(std::array<Fn, kKernelTableSize>& into, const std::array<Fn, kKernelTableSize>& part) {
    for (int r = 0; r < kKernelTableSize; ++r) {
        if (part[r] != nullptr) into[r] = part[r];
    }
}

template <KernelIsa Isa, int... Part>
KernelSet Assemble(std::integer_sequence<int, Part...>) {
    KernelSet set{};
    for (const KernelSet* part : {&KernelSetPart<Isa, Part>::kernels...}) {
        TakePart(set.realLeaf, part->realLeaf);
        TakePart(set.realTwiddle, part->realTwiddle);
        TakePart(set.cxLeaf, part->cxLeaf);
        TakePart(set.cxTwiddle, part->cxTwiddle);
        TakePart(set.realTwiddleToBins, part->realTwiddleToBins);
        TakePart(set.realLeafAcross, part->realLeafAcross);
    }
    return set;
}

template <KernelIsa Isa>
KernelSet Assemble() {
    return Assemble<Isa>(std::make_integer_sequence<int, kKernelSetParts>{});
}

}  // namespace

// The kernel set for the processor, chosen as the library loads.
KOZEB_CPU_BASELINE KernelSet FastestKernels() { return Assemble<KernelIsa::kBaseline>(); }
#if KOZEB_CPU_DISPATCH && !defined(KOZEB_FFT_BASELINE_ONLY)
KOZEB_CPU_AVX KernelSet FastestKernels() { return Assemble<KernelIsa::kAvx>(); }
KOZEB_CPU_AVX512 KernelSet FastestKernels() { return Assemble<KernelIsa::kAvx512>(); }
#endif

KernelSet AssembledKernelSet(KernelIsa isa) {
#if KOZEB_CPU_DISPATCH
    if (isa == KernelIsa::kAvx) return Assemble<KernelIsa::kAvx>();
    if (isa == KernelIsa::kAvx512) return Assemble<KernelIsa::kAvx512>();
#endif
    (void)isa;
    return Assemble<KernelIsa::kBaseline>();
}

const std::array<RealLeafFn, kKernelTableSize> RealLeafTable = FastestKernels().realLeaf;
const std::array<RealTwiddleFn, kKernelTableSize> RealTwiddleTable = FastestKernels().realTwiddle;
const std::array<CxLeafFn, kKernelTableSize> CxLeafTable = FastestKernels().cxLeaf;
const std::array<CxTwiddleFn, kKernelTableSize> CxTwiddleTable = FastestKernels().cxTwiddle;
const std::array<RealTwiddleToBinsFn, kKernelTableSize> RealTwiddleToBinsTable = FastestKernels().realTwiddleToBins;
const std::array<RealLeafAcrossFn, kKernelTableSize> RealLeafAcrossTable = FastestKernels().realLeafAcross;

}  // namespace fft
}  // namespace kozeb
