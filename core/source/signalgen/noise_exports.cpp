// The noise exports: range test, the test for a missing output array, the
// caller's state from the registry, the clock seeding of a generator's first
// use, then the worker.
#include <cstdlib>
#include <ctime>

#include "common/status.h"
#include "signalgen/noise_generators.h"
#include "signalgen/noise_registry.h"

using namespace kozeb;

namespace {

// A negative seed on a generator's first use in the thread: seed the C
// library's generator from the clock and take 14 bits of its next value.
// Every first use clears the generator's fresh flag, whatever the seed.
void SeedOnFirstUse(intnum seed, int32_t* fresh, WichmannHill* state) {
    if (*fresh && seed < 0) {
        const int64_t clockSeed = static_cast<int64_t>(std::time(nullptr)) + seed;
        std::srand(static_cast<unsigned>(clockSeed));  // modulo 2^32
        WichmannHillSeed(std::rand() & 0x3fff, &state->s1, &state->s2, &state->s3);
    }
    *fresh = 0;
}

// The road all three exports share; pick chooses the generator and run calls
// its worker.
template <class Pick, class Run>
errnum RunNoise(int64_t n, intnum seed, const floatnum* out, Pick pick, Run run) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(out, n)) return kMissingArray;  // before the thread's state is made
    NoiseState* state = nullptr;
    const errnum status = AcquireNoiseState(&state);
    if (status != kSuccess) return status;
    auto& generator = pick(*state);
    SeedOnFirstUse(seed, &generator.fresh, &generator.state);
    return run(static_cast<sizenum>(n), generator);
}

}  // namespace

errnum GaussNoise(int64_t n, intnum seed, floatnum* out, floatnum sigma) {
    return RunNoise(
        n, seed, out, [](NoiseState& s) -> GaussGenerator& { return s.gauss; },
        [&](sizenum count, GaussGenerator& g) {
            return GaussNoiseGen(count, seed, out, &g.state, &g.haveSpare, &g.spare, sigma);
        });
}

errnum UniformNoise(int64_t n, intnum seed, floatnum* out) {
    return RunNoise(
        n, seed, out, [](NoiseState& s) -> NoiseGenerator& { return s.uniform; },
        [&](sizenum count, NoiseGenerator& g) { return UniformNoiseGen(count, seed, out, &g.state); });
}

errnum WhiteNoise(int64_t n, intnum seed, floatnum* out, floatnum amplitude) {
    return RunNoise(
        n, seed, out, [](NoiseState& s) -> NoiseGenerator& { return s.white; },
        [&](sizenum count, NoiseGenerator& g) {
            return WhiteNoiseGen(count, seed, out, &g.state, amplitude);
        });
}
