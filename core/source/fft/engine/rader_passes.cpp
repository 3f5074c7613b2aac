// Rader's size-p DFT for the primes of 53 and more: with g a primitive root,
// X at g^a = x0 + sum_b x at g^-b * e^(-2 pi i g^(a-b) / p), a cyclic
// convolution of length p-1 done with two transforms of the stage's
// sub-plan and the precomputed transformed kernel; and the four passes built
// on it.
#include "fft/engine/factor_pass_loops.h"
#include "fft/engine/factor_passes.h"
#include "fft/own_fft.h"

namespace kozeb {
namespace fft {

namespace {

// The conjugate of (a + ib) times K_t.
inline void ConjugateKernelProduct(double a, double b, const double* kRe, const double* kIm, Index t, double* wRe,
                                   double* wIm) {
    *wRe = a * kRe[t] - b * kIm[t];
    *wIm = -(a * kIm[t] + b * kRe[t]);
}

}  // namespace

// The convolution runs in the scratch at stride 1 (the gathered sequence u,
// then its transform), whatever the strides of the data.
errnum RaderCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                  const FFTStage* stage, Index inStride, Index outStride, double* scratch) {
    const FFTTable* sub = stage->raderTable;
    double* uRe = scratch;
    double* uIm = scratch + p;
    double* vRe = scratch + 2 * p;
    double* vIm = scratch + 3 * p;
    const double x0Re = reIn[0];
    const double x0Im = imIn[0];
    double dcRe = x0Re;
    double dcIm = x0Im;
    for (int32_t i = 1; i < p; ++i) {
        const Index from = stage->raderGather[i] * inStride;
        uRe[i - 1] = reIn[from];
        uIm[i - 1] = imIn[from];
        dcRe += uRe[i - 1];
        dcIm += uIm[i - 1];
    }
    reOut[0] = dcRe;
    imOut[0] = dcIm;
    errnum status = CxFFTForward(sub, uRe, uIm, vRe, vIm, 1, 1, p - 1);
    if (status < 0) return status;
    const double* kRe = stage->raderKernelRe;
    const double* kIm = stage->raderKernelIm;
    for (Index t = 0; t < p - 1; ++t) ConjugateKernelProduct(vRe[t], vIm[t], kRe, kIm, t, &vRe[t], &vIm[t]);
    status = CxFFTForward(sub, vRe, vIm, uRe, uIm, 1, 1, p - 1);
    if (status < 0) return status;
    for (int32_t i = 1; i < p; ++i) {
        const Index to = stage->raderScatter[i] * outStride;
        reOut[to] = x0Re + uRe[i - 1];
        imOut[to] = x0Im - uIm[i - 1];
    }
    return kSuccess;
}

// The transform of the real sequence u is HalfComplex; its full spectrum
// (U_t and U_(p-1-t) = conj U_t) goes into the kernel product directly.
errnum RaderRealDFT(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                    Index outStride, double* scratch) {
    const FFTTable* sub = stage->raderTable;
    const int32_t h = (p - 1) / 2;
    double* u = scratch;
    double* half = scratch + p;
    double* wRe = scratch + 2 * p;
    double* wIm = scratch + 3 * p;
    const double x0 = in[0];
    double dc = x0;
    for (int32_t i = 1; i < p; ++i) {
        u[i - 1] = in[stage->raderGather[i] * inStride];
        dc += u[i - 1];
    }
    errnum status = RealFFTForward(sub, u, half, 1, 1, p - 1);
    if (status < 0) return status;
    const double* kRe = stage->raderKernelRe;
    const double* kIm = stage->raderKernelIm;
    ConjugateKernelProduct(half[0], 0.0, kRe, kIm, 0, &wRe[0], &wIm[0]);
    ConjugateKernelProduct(half[h], 0.0, kRe, kIm, h, &wRe[h], &wIm[h]);
    for (int32_t t = 1; t < h; ++t) {
        const double re = half[t];
        const double im = half[p - 1 - t];
        ConjugateKernelProduct(re, im, kRe, kIm, t, &wRe[t], &wIm[t]);
        ConjugateKernelProduct(re, -im, kRe, kIm, p - 1 - t, &wRe[p - 1 - t], &wIm[p - 1 - t]);
    }
    double* vRe = scratch;
    double* vIm = scratch + p;
    status = CxFFTForward(sub, wRe, wIm, vRe, vIm, 1, 1, p - 1);
    if (status < 0) return status;
    out[0] = dc;
    // Entries i and i+h scatter to the mirrored bins e and p-e (g^h = -1);
    // the one whose bin is at most h is stored, the other is its conjugate.
    // Chosen without a branch: the bins come in no predictable order.
    for (int32_t i = 1; i <= h; ++i) {
        const int32_t scattered = stage->raderScatter[i];
        const bool lower = scattered <= h;
        const int32_t e = lower ? scattered : p - scattered;
        const int32_t from = lower ? i - 1 : i + h - 1;
        out[e * outStride] = vRe[from] + x0;
        out[(p - e) * outStride] = -vIm[from];
    }
    return kSuccess;
}

namespace {

// The size-p Rader DFT of a stage; needs 4p doubles of scratch.
struct RaderDFT {
    int32_t p;
    const FFTStage* stage;
    double* scratch;

    static int64_t ScratchSize(int32_t p) { return 4 * static_cast<int64_t>(p); }

    errnum Complex(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                   Index outStride) const {
        return RaderCxDFT(p, reIn, imIn, reOut, imOut, stage, inStride, outStride, scratch);
    }
    errnum Real(const double* in, double* out, Index inStride, Index outStride) const {
        return RaderRealDFT(p, in, out, stage, inStride, outStride, scratch);
    }
};

}  // namespace

const FactorPasses kRaderPasses = ScratchPasses<RaderDFT>::kPasses;

}  // namespace fft
}  // namespace kozeb
