// Uniform, white and Gaussian noise from one Wichmann-Hill generator each.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "signalgen/wichmann_hill.h"

namespace kozeb {

// One thread's generator for one routine. fresh: not yet used by the thread.
struct NoiseGenerator {
    WichmannHill state;
    int32_t fresh;
};

// The Gaussian generator keeps back the second value of each polar pair
// (unscaled) until the next output asks for it.
struct GaussGenerator {
    WichmannHill state;
    int32_t haveSpare;
    int32_t fresh;
    double spare;
};

// Each gives -20003 for n <= 0. seed > 0 restarts the generator from it
// (GaussNoiseGen also drops its spare); other seeds continue the sequence.
errnum UniformNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state);
errnum WhiteNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state, floatnum amplitude);
errnum GaussNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state, int32_t* haveSpare,
                     double* spare, floatnum sigma);

}  // namespace kozeb
