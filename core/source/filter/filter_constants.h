// Constants shared by the filter designs and the cascades that run them.
#pragma once

#include <cstdint>

#include "common/math_constants.h"

namespace kozeb {

// The smallest normal double: the cascade of the Bessel filters stores
// intermediate values and outputs of at most this magnitude as +0.
constexpr double kFlushBelow = 2.2250738585072014e-308;

// The sections a cascade runs together in one pass over the record: their
// recursions overlap in the processor while the record streams once.
constexpr int kSectionsPerPass = 4;

}  // namespace kozeb
