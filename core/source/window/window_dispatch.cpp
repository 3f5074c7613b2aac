// The window dispatcher, the periodic, symmetric and scaled roads, and window
// properties.
#include "window/window_dispatch.h"

#include <cmath>
#include <limits>

#include "common/memory.h"
#include "common/status.h"
#include "common/validity.h"
#include "window/cos_sum_window.h"
#include "window/window_types.h"

namespace kozeb {
namespace {

// Turns a type code into a window and applies it to an array in periodic, symmetric or scaled
// form. FindWindowKind supplies a row whose road picks the handling: nothing to do, the shared
// cosine-sum worker, or function pointers of the type's own. The symmetric and the measured scaled
// form run the window over a real work array of ones and then multiply the samples by the result,
// so a failure leaves the samples untouched. AllWinImpl settles parameter defaults; the forms
// below it use the parameter as given.
struct ConstantsRow {
    intnum type;
    double enbw;
    double coherentGain;
};

// The values do not depend on the window length. For type 1, with coefficients 0.5 and 0.5, the
// gain is 0.5 and the bandwidth (0.25 + 0.125) / 0.25 = 1.5.
constexpr ConstantsRow kCosineSumConstants[] = {
    {1, 1.5, 0.5},
    {2, 1.362826, 0.54},
    {3, 1.708538, 0.42323},
    {4, 1.693699, 0.42659071367},
    {5, 1.726757, 0.42},
    {6, 3.770246506303, 0.215578948},
    {7, 2.004353, 0.35875},
    {8, 2.631905, 0.27105140069342415},
    {9, 2.215350782519, 0.323215218},
    {11, 1.9761117, 0.3635819},
};

template <class R>
void SetProperties(PropertiesOf<R>* properties, R enbw, R coherentGain) {
    properties->enbw = enbw;
    properties->coherentGain = coherentGain;
}

template <class R>
void SetNanProperties(PropertiesOf<R>* properties) {
    const R nan = std::numeric_limits<R>::quiet_NaN();
    SetProperties<R>(properties, nan, nan);
}

// The periodic window of a type on the dispatcher's road: code 0 leaves x
// unchanged whatever n is.
template <class E>
errnum PeriodicWin(E* x, sizenum n, intnum type, RealOf<E> param) {
    const WindowKind<E>* kind = FindWindowKind<E>(type);
    if (!kind) return kInvalidSelection;
    switch (kind->road) {
        case WindowRoad::kNone:
            return kSuccess;
        case WindowRoad::kCosineSum:
            return AllCosWinImpl(x, n, type, 0);
        default:
            // Types with a symmetric routine of their own and the periodic-only types both land
            // here as well.
            return kind->periodic(x, n, param);
    }
}

// The cosine-sum window of a type with its coefficients divided by a0.
template <class E>
errnum ScaledCosineSum(E* x, sizenum n, intnum type) {
    RealOf<E> coefficients[kMaxCosineTerms];
    sizenum count = 0;
    CosSumCoefficients(type, coefficients, &count);
    return CosSumWin(x, n, coefficients, count, 1);
}

}  // namespace

template <class R>
R WindowParamDefault(intnum type, R param) {
    const WindowKind<R>* kind = FindWindowKind<R>(type);
    if (!kind || !kind->param.hasParam) return R(0);
    // NaN needs its own test because NaN < 0 is false. A negative value is replaced only where the
    // row sets negativeToo.
    const bool useDefault = IsNaN(static_cast<double>(param)) || (kind->param.negativeToo && param < R(0));
    return useDefault ? static_cast<R>(kind->param.fallback) : param;
}

template <class E>
errnum AllCosWinImpl(E* x, sizenum n, intnum type, intnum scaled) {
    if (n <= 0) return kSamplesNotPositive;
    RealOf<E> coefficients[kMaxCosineTerms];
    sizenum count = 0;
    CosSumCoefficients(type, coefficients, &count);
    if (count == 0) return kInvalidSelection;
    return CosSumWin(x, n, coefficients, count, scaled);
}

template <class E>
errnum AllWinImpl(E* x, sizenum n, intnum type, intnum scaled, intnum symmetric, RealOf<E> param) {
    using R = RealOf<E>;
    if (scaled && symmetric) return kInvalidSelection;
    param = WindowParamDefault(type, param);
    // Follows the default, which is in dB too: 60 dB becomes 10^(60/20) = 1000. The scaled and
    // symmetric forms do no conversion and must be handed the ratio.
    if (type == 61) param = static_cast<R>(std::pow(10.0, static_cast<double>(param) / 20.0));
    if (scaled) {
        PropertiesOf<R> discarded;
        return ScaledWindowImpl(x, n, type, &discarded, param);
    }
    if (symmetric) return SymmetricWinImpl(type, x, n, param);
    return PeriodicWin(x, n, type, param);
}

template <class E>
errnum ScaledWindowImpl(E* x, sizenum n, intnum type, PropertiesOf<RealOf<E>>* properties, RealOf<E> param) {
    using R = RealOf<E>;
    if (n < 0) return kSamplesNegative;
    const WindowKind<R>* kind = FindWindowKind<R>(type);
    // An unknown code borrows the periodic-only road, so it meets the same refusal below and a
    // null kind is not dereferenced.
    const WindowRoad road = kind ? kind->road : WindowRoad::kPeriodicOnly;
    if (road == WindowRoad::kNone) {
        SetProperties<R>(properties, R(1), R(1));
        return kSuccess;
    }
    if (road == WindowRoad::kCosineSum) {
        WindowConstants<R>(type, properties);
        if (n == 0) return kSuccess;
        const errnum status = ScaledCosineSum(x, n, type);
        if (status < 0) SetNanProperties<R>(properties);
        return status;
    }
    if (road == WindowRoad::kPeriodicOnly) {
        SetNanProperties<R>(properties);
        return kInvalidSelection;
    }
    // Measured: the periodic window of an array of ones gives the values.
    Buffer<R> work;
    // Running out of memory returns with the properties unwritten, unlike a failing worker below,
    // which sets them to NaN.
    if (MakeBuffer(&work, n) != kSuccess) return kNoMemory;
    for (int64_t i = 0; i < n; ++i) work[i] = R(1);
    // The window runs over real ones even for complex samples, which is why kind was looked up for
    // R and not for E.
    const errnum status = kind->periodic(work.get(), n, param);
    if (status < 0) {
        SetNanProperties<R>(properties);
        return status;
    }
    WindowStatistics<R>(work.get(), n, properties);
    // Dividing by the mean gives the window a mean of 1. Work values {0, 1} have the gain 0.5, so
    // g = 2 and the samples are multiplied by 0 and 2.
    const R g = R(1) / properties->coherentGain;
    for (int64_t i = 0; i < n; ++i) ScaleSample(x[i], work[i] * g);
    return status;
}

template <class E>
errnum SymmetricWinImpl(intnum type, E* x, sizenum n, RealOf<E> param) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    // A single sample stops here because the roads built on n - 1 points would ask for 0 points,
    // which AllCosWinImpl refuses.
    if (n == 1) return kSuccess;
    Buffer<R> work;
    if (MakeBuffer(&work, n) != kSuccess) return kNoMemory;
    const errnum status = SymmetricWinValues<R>(type, work.get(), n, param);
    if (status < 0) return status;
    ApplyWindowValues(x, n, work.get());
    return status;
}

template <class R>
errnum SymmetricWinValues(intnum type, R* w, sizenum n, R param) {
    // The workers multiply what they find, so ones turn into the bare window values; for code 0
    // they are already the answer.
    for (int64_t i = 0; i < n; ++i) w[i] = R(1);
    const WindowKind<R>* kind = FindWindowKind<R>(type);
    if (!kind) return kInvalidSelection;
    errnum status;
    switch (kind->road) {
        case WindowRoad::kNone:
            return kSuccess;
        case WindowRoad::kOwnSymmetric:
            return kind->symmetric(w, n, param);
        case WindowRoad::kPeriodicOnly:
            return kInvalidSelection;
        case WindowRoad::kCosineSum:
            // A three-point Hann window runs as two periodic points, 0 and 1; the copied first
            // value completes it to 0, 1, 0.
            status = AllCosWinImpl(w, n - 1, type, 0);
            break;
        default:
            status = kind->periodic(w, n - 1, param);
            break;
    }
    // The periodic window of n - 1 points is the start of the symmetric
    // window of n points; its last value equals its first.
    w[n - 1] = w[0];
    return status;
}

template <class R>
errnum WindowConstants(intnum type, PropertiesOf<R>* properties) {
    for (const auto& row : kCosineSumConstants) {
        if (row.type != type) continue;
        SetProperties<R>(properties, static_cast<R>(row.enbw), static_cast<R>(row.coherentGain));
        return kSuccess;
    }
    return kInvalidSelection;
}

template <class R>
errnum WindowStatistics(const R* w, sizenum n, PropertiesOf<R>* properties) {
    if (n <= 0) return kSamplesNotPositive;
    // The sums are kept in double for both precisions: a float running sum of
    // a long window loses several digits.
    double s1 = 0, s2 = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double v = w[i];
        s1 += v;
        s2 += v * v;
    }
    const double count = n;
    // For w = {0, 1} both sums are 1, giving a bandwidth of 2 * 1 / 1 = 2 and a gain of 1 / 2.
    SetProperties<R>(properties, static_cast<R>((s2 * count) / (s1 * s1)), static_cast<R>(s1 / count));
    return kSuccess;
}

// These work on real arrays or none, so two precisions suffice; the functions that take samples
// need all four element types.
#define KOZEB_INSTANTIATE_REAL(R)                                             \
    template R WindowParamDefault<R>(intnum, R);                              \
    template errnum SymmetricWinValues<R>(intnum, R*, sizenum, R);            \
    template errnum WindowConstants<R>(intnum, PropertiesOf<R>*);             \
    template errnum WindowStatistics<R>(const R*, sizenum, PropertiesOf<R>*);
KOZEB_INSTANTIATE_REAL(double)
KOZEB_INSTANTIATE_REAL(float)
#undef KOZEB_INSTANTIATE_REAL

#define KOZEB_INSTANTIATE(E)                                                                      \
    template errnum AllWinImpl<E>(E*, sizenum, intnum, intnum, intnum, RealOf<E>);                \
    template errnum AllCosWinImpl<E>(E*, sizenum, intnum, intnum);                                \
    template errnum ScaledWindowImpl<E>(E*, sizenum, intnum, PropertiesOf<RealOf<E>>*, RealOf<E>); \
    template errnum SymmetricWinImpl<E>(intnum, E*, sizenum, RealOf<E>);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
