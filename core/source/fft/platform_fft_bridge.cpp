#include "fft/platform_fft_bridge.h"

#include <type_traits>

#include "common/platform_fft.h"

namespace kozeb {
namespace {

using namespace platform;

template <class Real>
constexpr FftPrecision PrecisionOf() {
    return std::is_same_v<Real, float> ? FftPrecision::Single : FftPrecision::Double;
}

// The inverse scale 1/n: in double, or in float from n in float.
template <class Real>
double ComplexBackwardScale(sizenum n) {
    if constexpr (std::is_same_v<Real, float>) {
        return 1.0f / static_cast<float>(n);
    } else {
        return 1.0 / n;
    }
}

// The status of a failed computation: memory that could not be had, or a
// failure of the transform itself.
errnum ComputeFailure(int32_t status) { return status == kFftNoMemory ? kNoMemory : kAlgorithmFailure; }

}  // namespace

template <class Real>
errnum PlatformComplexTransform(Complex<Real>* x, sizenum n, bool inverse, Complex<Real>* out) {
    if (!x || n <= 0) return kSamplesNotPositive;
    const bool inPlace = !out || out == x;
    if (n == 1) {
        if (!inPlace) out[0] = x[0];
        return kSuccess;
    }
    // The call's own descriptor, on its stack: nothing to free on any path.
    FftDescriptor desc{};
    FftDescriptor* d = &desc;
    if (FftCreateDescriptorIn(d, PrecisionOf<Real>(), FftDomain::Complex, n) != kFftOk) return kNoMemory;
    if (FftSetPlacement(d, inPlace ? FftPlacement::InPlace : FftPlacement::NotInPlace) != kFftOk ||
        (inverse && FftSetBackwardScale(d, ComplexBackwardScale<Real>(n)) != kFftOk) ||
        FftCommit(d) != kFftOk) {
        return kAlgorithmFailure;
    }
    int32_t status;
    if (inPlace) {
        status = inverse ? FftComputeBackward(d, x) : FftComputeForward(d, x);
    } else {
        status = inverse ? FftComputeBackward(d, x, out) : FftComputeForward(d, x, out);
    }
    return status == kFftOk ? kSuccess : ComputeFailure(status);
}

template <class Real>
errnum PlatformRealTransform(const void* x, sizenum n, bool inverse, void* out) {
    FftDescriptor desc{};
    FftDescriptor* d = &desc;
    if (FftCreateDescriptorIn(d, PrecisionOf<Real>(), FftDomain::Real, n) != kFftOk) return kNoMemory;
    if (FftSetComplexConjugateEvenStorage(d) != kFftOk ||
        FftSetPlacement(d, FftPlacement::NotInPlace) != kFftOk) {
        return kAlgorithmFailure;
    }
    if (inverse) {
        // 1/n in double, rounded to the precision by the descriptor.
        if (FftSetBackwardScale(d, 1.0 / n) != kFftOk || FftCommit(d) != kFftOk) return kAlgorithmFailure;
        const int32_t status = FftComputeBackward(d, x, out);
        return status == kFftOk ? kSuccess : ComputeFailure(status);
    }
    if (FftCommit(d) != kFftOk) return kAlgorithmFailure;
    const int32_t status = FftComputeForward(d, x, out);
    if (status != kFftOk) return ComputeFailure(status);
    auto* spectrum = static_cast<Complex<Real>*>(out);
    for (sizenum k = 1; k < n - k; ++k) {
        spectrum[n - k] = {spectrum[k].re, -spectrum[k].im};
    }
    return kSuccess;
}

// The real transforms need a separate output array: the input is read while
// the output is written, and the two have different layouts.
template <class Real>
errnum RealForwardFFT(const Real* x, sizenum n, Complex<Real>* out) {
    if (n <= 0 || !x || !out || static_cast<const void*>(out) == static_cast<const void*>(x))
        return kSamplesNotPositive;
    if (n == 1) {
        out[0] = {x[0], Real(0)};
        return kSuccess;
    }
    return PlatformRealTransform<Real>(x, n, false, out);
}

template <class Real>
errnum RealInverseFFT(const Complex<Real>* x, sizenum n, Real* out) {
    if (n <= 0 || !x || !out || static_cast<const void*>(out) == static_cast<const void*>(x))
        return kSamplesNotPositive;
    if (n == 1) {
        out[0] = x[0].re;
        return kSuccess;
    }
    return PlatformRealTransform<Real>(x, n, true, out);
}

template errnum PlatformComplexTransform<double>(Complex<double>*, sizenum, bool, Complex<double>*);
template errnum PlatformComplexTransform<float>(Complex<float>*, sizenum, bool, Complex<float>*);
template errnum PlatformRealTransform<double>(const void*, sizenum, bool, void*);
template errnum PlatformRealTransform<float>(const void*, sizenum, bool, void*);
template errnum RealForwardFFT<double>(const double*, sizenum, Complex<double>*);
template errnum RealForwardFFT<float>(const float*, sizenum, Complex<float>*);
template errnum RealInverseFFT<double>(const Complex<double>*, sizenum, double*);
template errnum RealInverseFFT<float>(const Complex<float>*, sizenum, float*);

}  // namespace kozeb
