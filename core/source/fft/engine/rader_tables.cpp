// The Rader data of the prime factors of 53 and more: the sub-plan of length
// p-1, the index permutations by powers of a primitive root, and the
// transformed convolution kernel. Built while the cache mutex is held.
#include "common/math_constants.h"
#include "fft/engine/engine_memory.h"
#include "fft/engine/fft_plan.h"
#include "fft/own_fft.h"

namespace kozeb {
namespace fft {

namespace {

int64_t PowerMod(int64_t base, int64_t exponent, int64_t p) {
    int64_t result = 1;
    base %= p;
    while (exponent > 0) {
        if (exponent & 1) result = result * base % p;  // operands below 2^31: exact in 64 bits
        base = base * base % p;
        exponent >>= 1;
    }
    return result;
}

// a generates the multiplicative group mod p exactly when a^((p-1)/q) != 1
// for every prime q dividing p - 1.
bool IsPrimitiveRoot(int64_t a, int64_t p, const int64_t* primes, int primeCount) {
    for (int i = 0; i < primeCount; ++i) {
        if (PowerMod(a, (p - 1) / primes[i], p) == 1) return false;
    }
    return true;
}

// Rader data of one stage; false when memory runs out or a sub-transform
// fails (what was built stays in the stage for FreeRaderTables).
bool BuildRaderStage(FFTStage* stage, int32_t p) {
    stage->raderTable = FindOrBuildFFTTable(p - 1);
    if (!stage->raderTable) return false;
    stage->raderGather = AllocEngineArray<int32_t>(p);
    stage->raderScatter = AllocEngineArray<int32_t>(p);
    stage->raderKernelRe = AllocEngineArray<double>(p - 1);
    stage->raderKernelIm = AllocEngineArray<double>(p - 1);
    if (!stage->raderGather || !stage->raderScatter || !stage->raderKernelRe || !stage->raderKernelIm) {
        return false;
    }
    const int64_t g = PrimitiveRoot(p);
    stage->raderGather[0] = stage->raderScatter[0] = 0;
    stage->raderGather[1] = stage->raderScatter[1] = 1;
    int64_t power = 1;
    for (int32_t i = 2; i < p; ++i) {
        power = power * g % p;
        stage->raderScatter[i] = static_cast<int32_t>(power);
        stage->raderGather[p + 1 - i] = static_cast<int32_t>(power);
    }

    // e^(-2 pi i k / p) for k = 1..p-1, then permuted by g^j and scaled.
    const sizenum subLength = stage->raderTable->n;
    RotationTable(kTwoPi / (subLength + 1.0), 1, subLength, stage->raderKernelRe, stage->raderKernelIm, 1);
    double* scratch = AllocEngineArray<double>(2 * static_cast<int64_t>(subLength));
    if (!scratch) return false;
    const double scale = 1.0 / subLength;
    for (int32_t j = 0; j < subLength; ++j) {
        const int32_t k = stage->raderScatter[j + 1] - 1;
        scratch[j] = stage->raderKernelRe[k] * scale;
        scratch[subLength + j] = stage->raderKernelIm[k] * scale;
    }
    const errnum status = CxFFTForward(stage->raderTable, scratch, scratch + subLength, stage->raderKernelRe,
                                       stage->raderKernelIm, 1, 1, subLength);
    FreeEngineArray(scratch);
    return status >= 0;
}

}  // namespace

int32_t PrimitiveRoot(int32_t p) {
    int64_t primes[32];
    int primeCount = 0;
    int64_t rest = p - 1;
    for (int64_t q = 2; q * q <= rest; ++q) {
        if (rest % q != 0) continue;
        primes[primeCount++] = q;
        while (rest % q == 0) rest /= q;
    }
    if (rest > 1) primes[primeCount++] = rest;
    for (int64_t a = 2; a < p; ++a) {
        if (IsPrimitiveRoot(a, p, primes, primeCount)) return static_cast<int32_t>(a);
    }
    return 1;
}

errnum BuildRaderTables(FFTTable* table) {
    for (int d = 0; d < table->factorCount; ++d) {
        if (table->kind[d] != kRaderFactor) continue;
        if (!BuildRaderStage(table->stage[d], table->factor[d])) {
            FreeRaderTables(table);
            return kNoMemory;
        }
    }
    return kSuccess;
}

void FreeRaderTables(FFTTable* table) {
    for (int d = 0; d < table->factorCount; ++d) {
        FFTStage* stage = table->stage[d];
        if (table->kind[d] != kRaderFactor || !stage) continue;
        ReleaseFFTTableUnlocked(stage->raderTable);
        FreeEngineArray(stage->raderGather);
        FreeEngineArray(stage->raderScatter);
        FreeEngineArray(stage->raderKernelRe);
        FreeEngineArray(stage->raderKernelIm);
        stage->raderTable = nullptr;
        stage->raderGather = stage->raderScatter = nullptr;
        stage->raderKernelRe = stage->raderKernelIm = nullptr;
    }
}

}  // namespace fft
}  // namespace kozeb
