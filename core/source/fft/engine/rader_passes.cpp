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

// U_t times K_t, conjugated, for t = 0..count-1 (U and W may coincide).
void ConjugateKernelProduct(const double* uRe, const double* uIm, Index uStride, const FFTStage* stage,
                            Index count, double* wRe, double* wIm, Index wStride) {
    const double* kRe = stage->raderKernelRe;
    const double* kIm = stage->raderKernelIm;
    for (Index t = 0; t < count; ++t) {
        const double a = uRe[t * uStride];
        const double b = uIm[t * uStride];
        wRe[t * wStride] = a * kRe[t] - b * kIm[t];
        wIm[t * wStride] = -(a * kIm[t] + b * kRe[t]);
    }
}

}  // namespace

errnum RaderCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                  const FFTStage* stage, Index inStride, Index outStride, double* scratchRe, double* scratchIm) {
    const FFTTable* sub = stage->raderTable;
    const double x0Re = reIn[0];
    const double x0Im = imIn[0];
    double dcRe = x0Re;
    double dcIm = x0Im;
    for (int32_t i = 1; i < p; ++i) {
        const Index from = stage->raderGather[i] * inStride;
        scratchRe[i - 1] = reIn[from];
        scratchIm[i - 1] = imIn[from];
        dcRe += scratchRe[i - 1];
        dcIm += scratchIm[i - 1];
    }
    reOut[0] = dcRe;
    imOut[0] = dcIm;
    double* uRe = reOut + outStride;
    double* uIm = imOut + outStride;
    errnum status = CxFFTForward(sub, scratchRe, scratchIm, uRe, uIm, 1, outStride, p - 1);
    if (status < 0) return status;
    ConjugateKernelProduct(uRe, uIm, outStride, stage, p - 1, uRe, uIm, outStride);
    status = CxFFTForward(sub, uRe, uIm, scratchRe, scratchIm, outStride, 1, p - 1);
    if (status < 0) return status;
    for (int32_t i = 1; i < p; ++i) {
        const Index to = stage->raderScatter[i] * outStride;
        reOut[to] = x0Re + scratchRe[i - 1];
        imOut[to] = x0Im - scratchIm[i - 1];
    }
    return kSuccess;
}

errnum RaderRealDFT(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                    Index outStride, double* scratchA, double* scratchB) {
    const FFTTable* sub = stage->raderTable;
    const int32_t h = (p - 1) / 2;
    const double x0 = in[0];
    double dc = x0;
    for (int32_t i = 1; i < p; ++i) {
        scratchA[i - 1] = in[stage->raderGather[i] * inStride];
        dc += scratchA[i - 1];
    }
    const double* half = scratchA + p;
    errnum status = RealFFTForward(sub, scratchA, scratchA + p, 1, 1, p - 1);
    if (status < 0) return status;

    // The full spectrum of the real sequence: real parts at 0.., imaginary at p...
    double* uRe = scratchB;
    double* uIm = scratchB + p;
    uRe[0] = half[0];
    uIm[0] = 0.0;
    uRe[h] = half[h];
    uIm[h] = 0.0;
    for (int32_t t = 1; t < h; ++t) {
        uRe[t] = uRe[p - 1 - t] = half[t];
        uIm[t] = half[p - 1 - t];
        uIm[p - 1 - t] = -half[p - 1 - t];
    }
    ConjugateKernelProduct(uRe, uIm, 1, stage, p - 1, scratchA, scratchA + p, 1);
    status = CxFFTForward(sub, scratchA, scratchA + p, scratchB, scratchB + p, 1, 1, p - 1);
    if (status < 0) return status;
    out[0] = dc;
    for (int32_t i = 1; i < p; ++i) {
        const int32_t e = stage->raderScatter[i];
        if (e > h) continue;  // a conjugate bin: not stored
        out[e * outStride] = scratchB[i - 1] + x0;
        out[(p - e) * outStride] = -scratchB[p + i - 1];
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
        return RaderCxDFT(p, reIn, imIn, reOut, imOut, stage, inStride, outStride, scratch, scratch + p);
    }
    errnum Real(const double* in, double* out, Index inStride, Index outStride) const {
        return RaderRealDFT(p, in, out, stage, inStride, outStride, scratch, scratch + 2 * p);
    }
};

}  // namespace

const FactorPasses kRaderPasses = ScratchPasses<RaderDFT>::kPasses;

}  // namespace fft
}  // namespace kozeb
