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
#include "fft/engine/four_lanes.h"

namespace kozeb {
namespace fft {

const KernelSet kAvxKernels = MakeKernelSet<FourLanes>();

}  // namespace fft
}  // namespace kozeb

KOZEB_AVX_CODE_END
