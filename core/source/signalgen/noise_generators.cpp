// Noise from the Wichmann-Hill generator: uniform, white and Gaussian (the
// polar method, one value of each pair kept back).
#include "signalgen/noise_generators.h"

#include <cmath>

#include "common/status.h"

namespace kozeb {
namespace {

inline void SeedIfPositive(intnum seed, WichmannHill* state) {
    if (seed > 0) WichmannHillSeed(seed, &state->s1, &state->s2, &state->s3);
}

// Uniform values drawn ahead in blocks. The generator itself is advanced only
// by the values actually taken: Finish replays them from the block's start
// (none when no block was drawn, as in a call that only emits a spare).
class UniformDraws {
public:
    explicit UniformDraws(WichmannHill* state) : state_(state), blockStart_(*state), ahead_(*state) {}

    double Next() {
        if (used_ == filled_) Refill();
        return block_[used_++];
    }

    void Finish() {
        WichmannHill s = blockStart_;
        for (int32_t i = 0; i < used_; ++i) WichmannHillNext(&s.s1, &s.s2, &s.s3);
        *state_ = s;
    }

private:
    static constexpr int32_t kBlock = 256;

    void Refill() {
        blockStart_ = ahead_;
        WichmannHillFill(&ahead_, block_, kBlock);
        filled_ = kBlock;
        used_ = 0;
    }

    WichmannHill* state_;
    WichmannHill blockStart_;  // the state before block_[0]
    WichmannHill ahead_;       // the state after the last value of block_
    int32_t filled_ = 0;       // values in block_
    int32_t used_ = 0;         // of those, the values taken
    double block_[kBlock];
};

}  // namespace

errnum UniformNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state) {
    if (n <= 0) return kSamplesNotPositive;
    SeedIfPositive(seed, state);
    WichmannHillFill(state, out, n);
    return kSuccess;
}

errnum WhiteNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state, floatnum amplitude) {
    if (n <= 0) return kSamplesNotPositive;
    SeedIfPositive(seed, state);
    WichmannHillFill(state, out, n);
    const double span = amplitude + amplitude;
    for (int64_t i = 0; i < n; ++i) out[i] = (out[i] - 0.5) * span;
    return kSuccess;
}

errnum GaussNoiseGen(sizenum n, intnum seed, floatnum* out, WichmannHill* state, int32_t* haveSpare,
                     double* spare, floatnum sigma) {
    if (n < 1) return kSamplesNotPositive;
    if (seed >= 1) {
        SeedIfPositive(seed, state);
        *haveSpare = 0;
        *spare = 0.0;
    }
    UniformDraws draws(state);
    for (int64_t i = 0; i < n; ++i) {
        double value;
        if (*haveSpare) {
            value = *spare;
            *haveSpare = 0;
        } else {
            double a, b, s;
            do {
                a = 2.0 * draws.Next() - 1.0;
                b = 2.0 * draws.Next() - 1.0;
                s = a * a + b * b;
            } while (s >= 1.0 || s == 0.0);
            const double f = std::sqrt(std::log(s) * -2.0 / s);
            *spare = a * f;
            value = b * f;
            *haveSpare = 1;
        }
        out[i] = value * sigma;
    }
    draws.Finish();
    return kSuccess;
}

}  // namespace kozeb
