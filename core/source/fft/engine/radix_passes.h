// The four passes of a table radix R, written once over the generated
// size-R kernels: complex and real leaf passes (many small DFTs over strided
// input) and complex and real twiddle passes (R sub-spectra of length m
// merged in place into one of length R*m).
#pragma once

#include "fft/engine/fft_plan.h"
#include "fft/engine/kernels/dft_kernels_generated.h"

namespace kozeb {
namespace fft {

// count DFTs of size R: block b reads positions (b + j*count)*inStride and
// writes positions (b*R + k)*outStride.
template <int R>
void CxLeaf(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
            Index outStride, Index count) {
    const Index blockStride = inStride * count;
    for (Index b = 0; b < count; ++b) {
        DFTKernel<R>::Cx(reIn + b * inStride, imIn + b * inStride, reOut + b * R * outStride,
                         imOut + b * R * outStride, blockStride, outStride);
    }
}

template <int R>
void RealLeaf(const double* in, double* out, Index inStride, Index outStride, Index count) {
    const Index blockStride = inStride * count;
    for (Index b = 0; b < count; ++b) {
        DFTKernel<R>::Real(in + b * inStride, out + b * R * outStride, blockStride, outStride);
    }
}

// Element j of a group (a + ib) times its twiddle factor cosRow + i sinRow.
inline void TwiddleProduct(double a, double b, double c, double s, double* re, double* im) {
    *re = a * c - b * s;
    *im = b * c + a * s;
}

// Group k of a complex twiddle pass: the R elements k*stride + j*step,
// twiddled, then transformed back into the same positions.
template <int R>
inline void CxTwiddleGroup(double* re, double* im, const double* cosRow, const double* sinRow, Index step) {
    double bufRe[R];
    double bufIm[R];
    bufRe[0] = re[0];
    bufIm[0] = im[0];
    for (int j = 1; j < R; ++j) {
        TwiddleProduct(re[j * step], im[j * step], cosRow[j - 1], sinRow[j - 1], &bufRe[j], &bufIm[j]);
    }
    DFTKernel<R>::Cx(bufRe, bufIm, re, im, 1, step);
}

template <int R>
void CxTwiddle(double* re, double* im, const double* cosTw, const double* sinTw, Index stride, Index groups) {
    const Index step = stride * groups;
    DFTKernel<R>::Cx(re, im, re, im, step, step);
    for (Index k = 1; k < groups; ++k) {
        CxTwiddleGroup<R>(re + k * stride, im + k * stride, cosTw + (k - 1) * (R - 1), sinTw + (k - 1) * (R - 1),
                          step);
    }
}

// Mirrored groups k and m-k of a real twiddle pass: a[j*step] + i b[j*step]
// is Y_j[k]; the group's transform Z_q = X[k + q*m] goes back into the same
// 2R positions in HalfComplex placement.
template <int R>
void RealTwiddlePair(double* a, double* b, const double* cosRow, const double* sinRow, Index step) {
    double bufRe[R];
    double bufIm[R];
    bufRe[0] = a[0];
    bufIm[0] = b[0];
    for (int j = 1; j < R; ++j) {
        TwiddleProduct(a[j * step], b[j * step], cosRow[j - 1], sinRow[j - 1], &bufRe[j], &bufIm[j]);
    }
    DFTKernel<R>::Cx(bufRe, bufIm, bufRe, bufIm, 1, 1);
    for (int q = 0; q < R; ++q) {
        const int mirror = R - 1 - q;
        if (q <= (R - 1) / 2) {
            a[q * step] = bufRe[q];
            b[mirror * step] = bufIm[q];
        } else {
            a[q * step] = -bufIm[q];
            b[mirror * step] = bufRe[q];
        }
    }
}

// The middle group m/2 of a real twiddle pass with an even group count: real
// inputs d[j*step], outputs X[m/2 + q*m] (for odd R the last one is the real
// bin L/2).
template <int R>
void RealTwiddleMiddle(double* d, const double* cosRow, const double* sinRow, Index step) {
    double bufRe[R];
    double bufIm[R];
    bufRe[0] = d[0];
    bufIm[0] = 0.0;
    for (int j = 1; j < R; ++j) {
        bufRe[j] = d[j * step] * cosRow[j - 1];
        bufIm[j] = d[j * step] * sinRow[j - 1];
    }
    DFTKernel<R>::Cx(bufRe, bufIm, bufRe, bufIm, 1, 1);
    for (int q = 0; q < (R + 1) / 2; ++q) d[q * step] = bufRe[q];
    for (int q = 0; q < R / 2; ++q) d[(R - 1 - q) * step] = bufIm[q];
}

template <int R>
void RealTwiddle(double* data, const double* cosTw, const double* sinTw, Index stride, Index groups) {
    const Index step = stride * groups;
    DFTKernel<R>::Real(data, data, step, step);
    for (Index k = 1; 2 * k < groups; ++k) {
        RealTwiddlePair<R>(data + k * stride, data + (groups - k) * stride, cosTw + (k - 1) * (R - 1),
                           sinTw + (k - 1) * (R - 1), step);
    }
    if (groups % 2 == 0) {
        const Index middle = groups / 2;
        RealTwiddleMiddle<R>(data + middle * stride, cosTw + (middle - 1) * (R - 1), sinTw + (middle - 1) * (R - 1),
                             step);
    }
}

}  // namespace fft
}  // namespace kozeb
