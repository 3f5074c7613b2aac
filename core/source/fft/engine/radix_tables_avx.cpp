// The passes of every table radix compiled for AVX, four lanes wide. Only
// the pass templates (all of internal linkage) are compiled for AVX: every
// header with code of external linkage is included before the target switch.
#include <array>
#include <type_traits>
#include <utility>

#include "fft/engine/fft_plan.h"
#include "common/cpu_clones.h"
#include "fft/engine/kernel_sets.h"

KOZEB_AVX_CODE_BEGIN
#include "fft/engine/radix_passes.h"

namespace kozeb {
namespace fft {

namespace {

typedef double DoubleQuad __attribute__((vector_size(32)));

struct FourLanes {
    using Value = DoubleQuad;
    using Narrower = TwoLanes;
    static constexpr int kLanes = 4;
    template <class Lane>
    static DoubleQuad Load(const double* p, Lane lane) {
        return DoubleQuad{p[0], p[lane], p[2 * lane], p[3 * lane]};
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleQuad v) {
        p[0] = v[0];
        p[lane] = v[1];
        p[2 * lane] = v[2];
        p[3 * lane] = v[3];
    }
};

}  // namespace

const KernelSet kAvxKernels = MakeKernelSet<FourLanes>();

}  // namespace fft
}  // namespace kozeb

KOZEB_AVX_CODE_END
