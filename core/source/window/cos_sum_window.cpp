// Cosine-sum windows. Each term k >= 1 is a phasor turned by 2 pi k / n per
// sample with the rotation written as 1 - (2 sin^2(pi k / n)) and
// sin(2 pi k / n), which keeps its modulus close to 1 over long windows; the
// window value of sample j is the sum of the real parts, shared by samples j
// and n - j.
#include "window/cos_sum_window.h"

#include <cmath>

#include "common/math_constants.h"
#include "common/phasor.h"
#include "common/status.h"

namespace kozeb {
namespace {

struct CosineSumRow {
    intnum type;
    sizenum count;
    double a[kMaxCosineTerms];
};

constexpr CosineSumRow kCosineSumRows[] = {
    {0, 1, {1}},
    {1, 2, {0.5, 0.5}},
    {2, 2, {0.54, 0.46}},
    {3, 3, {0.42323, 0.49755, 0.07922}},
    {4, 3, {0.4265907136715391, 0.4965606190885641, 0.07684866723989682}},
    {5, 3, {0.42, 0.5, 0.08}},
    {6, 5, {0.215578948, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
    {7, 4, {0.35875, 0.48829, 0.14128, 0.01168}},
    {8, 7, {0.27105140069342415, 0.43329793923448606, 0.21812299954311062, 0.0659254463880309,
            0.010811742098372268, 0.0007765848252250934, 0.000013887217350903198}},
    {9, 5, {0.323215218, 0.471492057, 0.17553428, 0.028497078, 0.001261367}},
    {11, 4, {0.3635819, 0.4891775, 0.1365995, 0.0106411}},
};

// The real parts of the terms, summed in order.
template <int C, class R>
inline R SumInOrder(const Phasor<R>* terms) {
    R s = terms[0].Re();
    for (int k = 1; k < C; ++k) s = s + terms[k].Re();
    return s;
}

// The window with C terms: term k starts at the k-th signed, divided
// coefficient and turns by 2 pi k / n per sample (term 0 stays put).
template <int C, class E>
void ApplyCosineSum(E* x, int64_t n, const RealOf<E>* signedCoefficients) {
    using R = RealOf<E>;
    Phasor<R> terms[C];
    const R pi = R(kPi);
    const R twoPi = R(kTwoPi);
    for (int k = 0; k < C; ++k) {
        if (k > 0) terms[k] = Phasor<R>(std::sin(pi * R(k) / R(n)), std::sin(twoPi * R(k) / R(n)));
        terms[k].Set(signedCoefficients[k], R(0));
    }
    ScaleSample(x[0], SumInOrder<C>(terms));
    const int64_t last = (n - 1) / 2;
    for (int64_t j = 1; j <= last; ++j) {
        for (int k = 1; k < C; ++k) terms[k].Turn();
        const R v = SumInOrder<C>(terms);
        ScaleSample(x[j], v);
        ScaleSample(x[n - j], v);
    }
    if (n % 2 == 0) {
        for (int k = 1; k < C; ++k) terms[k].Turn();
        ScaleSample(x[n / 2], SumInOrder<C>(terms));
    }
}

template <class E>
using CosineSumKernel = void (*)(E*, int64_t, const RealOf<E>*);

template <class E>
constexpr CosineSumKernel<E> kCosineSumKernels[kMaxCosineTerms] = {
    ApplyCosineSum<1, E>, ApplyCosineSum<2, E>, ApplyCosineSum<3, E>, ApplyCosineSum<4, E>,
    ApplyCosineSum<5, E>, ApplyCosineSum<6, E>, ApplyCosineSum<7, E>,
};

}  // namespace

template <class R>
errnum CosSumCoefficients(intnum type, R* coefficients, sizenum* count) {
    *count = 0;
    for (const auto& row : kCosineSumRows) {
        if (row.type != type) continue;
        for (sizenum k = 0; k < row.count; ++k) coefficients[k] = static_cast<R>(row.a[k]);
        *count = row.count;
    }
    return kSuccess;
}

template <class E>
errnum CosSumWin(E* x, sizenum n, const RealOf<E>* coefficients, sizenum count, intnum scaled) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    if (n == 1) return kSuccess;
    if (count <= 0) return kSamplesNotPositive;
    if (count > kMaxCosineTerms) return kInvalidSelection;
    if (count == 1 && coefficients[0] == R(1)) return kSuccess;
    const R d = scaled ? coefficients[0] : R(1);
    R signedCoefficients[kMaxCosineTerms];
    for (sizenum k = 0; k < count; ++k) {
        signedCoefficients[k] = (k % 2 ? -coefficients[k] : coefficients[k]) / d;
    }
    kCosineSumKernels<E>[count - 1](x, n, signedCoefficients);
    return kSuccess;
}

template errnum CosSumCoefficients<double>(intnum, double*, sizenum*);
template errnum CosSumCoefficients<float>(intnum, float*, sizenum*);

#define KOZEB_INSTANTIATE(E) template errnum CosSumWin<E>(E*, sizenum, const RealOf<E>*, sizenum, intnum);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
