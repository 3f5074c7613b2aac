// The library's own mixed-radix FFT as the other families use it: plans from
// the process-wide plan cache, and the transforms that run a plan.
//
// Data layouts:
//  - HalfComplex (the result of a real forward transform of length n):
//    position 0 holds Re X0, positions k = 1..n/2 hold Re Xk, positions n-k for
//    k = 1..(n-1)/2 hold Im Xk. Element k of an array with stride s is at k*s.
//  - SplitComplex: real parts and imaginary parts in two double arrays that
//    share one stride.
// Forward transforms are unscaled with the sign e^(-2*pi*i*j*k/n); inverse
// transforms scale by 1/n. Strides count doubles; offsets are 64-bit.
//
// A plan is read-only once built, so any number of threads may transform with
// one plan at once. Requests and releases take the plan cache's mutex; the
// transforms take no lock.
#pragma once

#include <cstddef>
#include <memory>

#include "ko_zeb.h"

struct FFTTable;

namespace kozeb {

// Returns the shared plan of length n with one more holder, building and
// listing it on the first request; NULL when n < 1 or memory runs out.
FFTTable* AcquireFFTTable(sizenum n);
// Drops one holder; the last release frees the plan. NULL does nothing.
void ReleaseFFTTable(FFTTable* table);
// A plan held for the length of a call, released on every path out of it.
struct FFTTableRelease {
    void operator()(FFTTable* table) const { ReleaseFFTTable(table); }
};
using HeldFFTTable = std::unique_ptr<FFTTable, FFTTableRelease>;
// The length a plan transforms.
sizenum FFTTableLength(const FFTTable* table);

// Real forward transform: n samples in[0], in[inStride], ... to the
// HalfComplex spectrum out[0], out[outStride], .... The input is only read.
// Returns 0, -20999 when n is not the plan's length, or -20001 when a pass
// cannot get its scratch memory.
errnum RealFFTForward(const FFTTable* plan, const double* in, double* out, std::ptrdiff_t inStride,
                      std::ptrdiff_t outStride, sizenum n);
// The full complex spectrum of n real samples in[0..n) (unit stride) into
// buffer (2n doubles, bins as re, im pairs): in plain bin order when centred
// is 0, otherwise with the zero-frequency bin at position n/2. The input is
// only read and must not overlap the buffer. Statuses as above.
errnum RealFFTSpectrum(const FFTTable* plan, const double* in, double* buffer, sizenum n, int centred);
// Real inverse transform (scaled by 1/n) of a HalfComplex spectrum. The input
// array is overwritten (scaled and butterflied). Statuses as above.
errnum RealFFTInverse(const FFTTable* plan, double* in, double* out, std::ptrdiff_t inStride,
                      std::ptrdiff_t outStride, sizenum n);

// Complex transforms on SplitComplex data; the outputs must not overlap the
// inputs. The inverse scales by 1/n. Statuses as above.
errnum CxFFTForward(const FFTTable* plan, const double* reIn, const double* imIn, double* reOut,
                    double* imOut, std::ptrdiff_t inStride, std::ptrdiff_t outStride, sizenum n);
errnum CxFFTInverse(const FFTTable* plan, const double* reIn, const double* imIn, double* reOut,
                    double* imOut, std::ptrdiff_t inStride, std::ptrdiff_t outStride, sizenum n);

// Packs the zero and positive frequencies of a full spectrum (plain or
// centred) into HalfComplex order.
void ComplexToHalfComplex(const complexnum* spectrum, sizenum n, int centred, double* out);

}  // namespace kozeb
