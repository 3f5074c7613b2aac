// The plan of the own FFT for one length: its factors, the kind of each, the
// per-factor tables the passes read, and the kernel entry points of the
// table radices. A listed plan never changes; only its holder count and its
// cache links do, and only under the plan cache's mutex.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "common/status.h"
#include "fft/engine/kernels/table_radices_generated.h"
#include "ko_zeb.h"

namespace kozeb {
namespace fft {

// Strides, counts and element offsets inside the engine are 64-bit, so a
// length times a stride may exceed 2^31.
using Index = std::ptrdiff_t;

// How a factor is transformed.
enum FFTFactorKind : int32_t {
    kRadixFactor = 0,  // one of the table radices: generated kernels
    kOddFactor = 1,    // 23 or 47: direct odd-factor passes
    kRaderFactor = 2,  // a prime of 53 or more: Rader passes
};

constexpr int kMaxFactors = 20;
constexpr int kTableRadixCount = static_cast<int>(std::size(kTableRadices));
constexpr int kLargestRadix = kTableRadices[kTableRadixCount - 1];
constexpr int kKernelTableSize = kLargestRadix + 1;  // the kernel tables are indexed by the radix itself
constexpr int32_t kOddFactorLimit = 49;  // odd factors up to this use the direct passes

// The tables of one factor p; every pointer is NULL when the stage has no
// such table.
struct FFTStage {
    int32_t factor;         // p
    double* factorCos;      // odd factor: cos(2 pi j / p), j = 0..p-1
    double* factorSin;      // odd factor: -sin(2 pi j / p)
    double* twiddleCos;     // all stages but the last: (p-1)(m-1) entries,
    double* twiddleSin;     //   entry (k-1)(p-1) + j-1 = cos / -sin of 2 pi j k / L
    FFTTable* raderTable;   // Rader: the plan of length p-1, held through the cache
    double* raderKernelRe;  // Rader: transform of e^(-2 pi i g^t / p) / (p-1)
    double* raderKernelIm;
    int32_t* raderGather;   // Rader: [i] = g^-(i-1) mod p, i >= 1
    int32_t* raderScatter;  // Rader: [i] = g^(i-1) mod p, i >= 1
};

// The four passes of a factor p, one form for every kind of factor: leaf
// passes (`count` size-p DFTs over strided input, out of place) and twiddle
// passes (p sub-spectra of length `groups` merged in place), reading the
// stage's tables. They return 0; the odd-factor and Rader passes may also
// return -20001 when their scratch cannot be had (nothing written then) or
// the failure of a Rader sub-transform.
using RealLeafFn = errnum (*)(const FFTStage* stage, const double* in, double* out, Index inStride,
                              Index outStride, Index count);
using RealTwiddleFn = errnum (*)(const FFTStage* stage, double* data, Index stride, Index groups);
using CxLeafFn = errnum (*)(const FFTStage* stage, const double* reIn, const double* imIn, double* reOut,
                            double* imOut, Index inStride, Index outStride, Index count);
using CxTwiddleFn = errnum (*)(const FFTStage* stage, double* re, double* im, Index stride, Index groups);

// The last twiddle pass of a real forward transform (stride 1) in another
// form: the spectrum's bins 0..L/2 as complex values, bins[2b] and
// bins[2b+1], instead of the HalfComplex spectrum in place. data is only
// read; bins may overlap it from bins + L on.
using RealTwiddleToBinsFn = errnum (*)(const FFTStage* stage, const double* data, double* bins, Index groups);

// The table radices that have that pass (the large primes, seldom the first
// factor of a length, leave it to a separate spreading step).
constexpr bool HasBinsPass(int radix) { return radix <= 19 || radix == 32; }

// The leaf passes of `children` neighbouring sub-transforms at once, one
// child per lane where they fill a vector: child i's block b reads
// in[i + inStride*(b + j*count)] and writes its HalfComplex block to
// out[i*childStep + b*R + k]. The same as one leaf pass per child, but with
// the lanes of a load in adjacent doubles.
using RealLeafAcrossFn = errnum (*)(const FFTStage* stage, const double* in, double* out, Index inStride,
                                    Index children, Index count, Index childStep);

struct FactorPasses {
    RealLeafFn realLeaf;
    RealTwiddleFn realTwiddle;
    CxLeafFn cxLeaf;
    CxTwiddleFn cxTwiddle;
};

// The passes of every table radix, at the radix's own index; NULL elsewhere.
extern const std::array<RealLeafFn, kKernelTableSize> RealLeafTable;
extern const std::array<RealTwiddleFn, kKernelTableSize> RealTwiddleTable;
extern const std::array<CxLeafFn, kKernelTableSize> CxLeafTable;
extern const std::array<CxTwiddleFn, kKernelTableSize> CxTwiddleTable;
extern const std::array<RealTwiddleToBinsFn, kKernelTableSize> RealTwiddleToBinsTable;  // NULL where no HasBinsPass
extern const std::array<RealLeafAcrossFn, kKernelTableSize> RealLeafAcrossTable;

// The passes of the odd factors 23 and 47 and of the Rader primes.
extern const FactorPasses kOddFactorPasses;
extern const FactorPasses kRaderPasses;

}  // namespace fft
}  // namespace kozeb

struct FFTTable {
    sizenum n;
    int32_t refCount;
    int32_t factor[kozeb::fft::kMaxFactors];  // ascending; product n
    int32_t kind[kozeb::fft::kMaxFactors];    // FFTFactorKind of each factor
    int32_t factorCount;                      // 0 for n = 1
    kozeb::fft::FFTStage* stage[kozeb::fft::kMaxFactors];
    kozeb::fft::RealLeafFn realLeaf[kozeb::fft::kMaxFactors];  // the passes of each stage
    kozeb::fft::RealTwiddleFn realTwiddle[kozeb::fft::kMaxFactors];
    kozeb::fft::CxLeafFn cxLeaf[kozeb::fft::kMaxFactors];
    kozeb::fft::CxTwiddleFn cxTwiddle[kozeb::fft::kMaxFactors];
    kozeb::fft::RealTwiddleToBinsFn realTwiddleToBins;  // the first factor's, when it has one; else NULL
    FFTTable* prev;  // nearer the head of the cache list
    FFTTable* next;
};

namespace kozeb {
namespace fft {

// Plan cache internals; the caller holds the cache mutex.
FFTTable* FindOrBuildFFTTable(sizenum n);
void ReleaseFFTTableUnlocked(FFTTable* table);
errnum BuildRaderTables(FFTTable* table);
void FreeRaderTables(FFTTable* table);

// Fills the factors of table->n and their kinds.
void FactorizeFFTLength(FFTTable* table);

// The smallest primitive root of the prime p (exact for every p below 2^31).
int32_t PrimitiveRoot(int32_t p);

// Fills cosOut[k] = cos(k theta) and sinOut[k] = -sin(k theta) for
// k = first..first+count-1 (first is 0 or 1) with the rotation recurrence:
// two sine evaluations, then one rotation step per entry. Entries are
// written `step` apart.
void RotationTable(double theta, int first, Index count, double* cosOut, double* sinOut, Index step);

}  // namespace fft
}  // namespace kozeb
