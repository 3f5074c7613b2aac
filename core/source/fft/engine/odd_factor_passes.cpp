// Direct size-p DFTs for the odd factors 23 and 47, from the stage's tables
// cos(2 pi j / p) and -sin(2 pi j / p), and the four passes built on them.
#include "fft/engine/factor_pass_loops.h"
#include "fft/engine/factor_passes.h"

namespace kozeb {
namespace fft {

void OddFactorRealDFT(int32_t p, const double* in, double* out, const double* cosT, const double* sinT,
                      Index inStride, Index outStride, double* sums, double* diffs) {
    const int32_t h = (p - 1) / 2;
    const double x0 = in[0];
    for (int32_t j = 1; j <= h; ++j) {
        const double a = in[j * inStride];
        const double b = in[(p - j) * inStride];
        sums[j - 1] = a + b;
        diffs[j - 1] = a - b;
    }
    for (int32_t k = 1; k <= h; ++k) {
        double re = x0;
        double im = 0.0;
        int32_t index = 0;
        for (int32_t j = 0; j < h; ++j) {
            index += k;
            if (index >= p) index -= p;
            re += cosT[index] * sums[j];
            im += sinT[index] * diffs[j];
        }
        out[k * outStride] = re;
        out[(p - k) * outStride] = im;
    }
    double dc = x0;
    for (int32_t j = 0; j < h; ++j) dc += sums[j];
    out[0] = dc;
}

void OddFactorCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                    const double* cosT, const double* sinT, Index inStride, Index outStride, double* scratchA,
                    double* scratchB) {
    const int32_t h = (p - 1) / 2;
    double* sumRe = scratchA;
    double* sumIm = scratchA + h;
    double* difRe = scratchB;
    double* difIm = scratchB + h;
    const double x0Re = reIn[0];
    const double x0Im = imIn[0];
    for (int32_t j = 1; j <= h; ++j) {
        const Index a = j * inStride;
        const Index b = (p - j) * inStride;
        sumRe[j - 1] = reIn[a] + reIn[b];
        sumIm[j - 1] = imIn[a] + imIn[b];
        difRe[j - 1] = reIn[a] - reIn[b];
        difIm[j - 1] = imIn[a] - imIn[b];
    }
    for (int32_t k = 1; k <= h; ++k) {
        double re = x0Re, im = x0Im, mirrorRe = x0Re, mirrorIm = x0Im;
        int32_t index = 0;
        for (int32_t j = 0; j < h; ++j) {
            index += k;
            if (index >= p) index -= p;
            const double c = cosT[index];
            const double s = sinT[index];
            re += sumRe[j] * c - difIm[j] * s;
            im += difRe[j] * s + sumIm[j] * c;
            mirrorRe += difIm[j] * s + sumRe[j] * c;
            mirrorIm += sumIm[j] * c - difRe[j] * s;
        }
        reOut[k * outStride] = re;
        imOut[k * outStride] = im;
        reOut[(p - k) * outStride] = mirrorRe;
        imOut[(p - k) * outStride] = mirrorIm;
    }
    double dcRe = x0Re, dcIm = x0Im;
    for (int32_t j = 0; j < h; ++j) {
        dcRe += sumRe[j];
        dcIm += sumIm[j];
    }
    reOut[0] = dcRe;
    imOut[0] = dcIm;
}

namespace {

// The size-p DFT of an odd-factor stage; needs 2p doubles of scratch.
struct OddFactorDFT {
    int32_t p;
    const FFTStage* stage;
    double* scratch;

    static int64_t ScratchSize(int32_t p) { return 2 * static_cast<int64_t>(p); }

    errnum Complex(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                   Index outStride) const {
        OddFactorCxDFT(p, reIn, imIn, reOut, imOut, stage->factorCos, stage->factorSin, inStride, outStride,
                       scratch, scratch + p);
        return kSuccess;
    }
    errnum Real(const double* in, double* out, Index inStride, Index outStride) const {
        OddFactorRealDFT(p, in, out, stage->factorCos, stage->factorSin, inStride, outStride, scratch,
                         scratch + p);
        return kSuccess;
    }
};

}  // namespace

const FactorPasses kOddFactorPasses = ScratchPasses<OddFactorDFT>::kPasses;

}  // namespace fft
}  // namespace kozeb
