// The Kaiser window. I0 comes from its power series, summed until a further
// term no longer changes the sum; the series of several samples run side by
// side so that the compiler can keep them in vector registers. Where I0(beta)
// would overflow the working precision, the ratio is formed from exponentially
// scaled values, I0(x) = e^x I0e(x), with the asymptotic expansion of I0e for
// large arguments.
#include "window/kaiser_window.h"

#include <cmath>
#include <limits>

#include "common/math_constants.h"
#include "common/status.h"

namespace kozeb {
namespace {

// More terms than any argument below the overflow bound needs (about 470 at
// 700 in double).
constexpr int kMaxSeriesTerms = 2000;
// Samples whose series run side by side.
constexpr int kLanes = 16;

// Largest argument whose I0 the precision still holds comfortably.
template <class R>
constexpr R kSeriesLimit = R(700);
template <>
constexpr float kSeriesLimit<float> = 85.0f;

// I0(sqrt(z[l])) for L arguments at once, the largest last. The series runs
// until a further term no longer changes the sum of the largest argument;
// the smaller arguments have settled by then.
template <int L, class R>
void BesselI0Series(const R* z, R* sum) {
    // Local copies: no aliasing between arguments and sums, so the lanes can
    // share vector registers.
    R arg[L], term[L], total[L];
    for (int l = 0; l < L; ++l) {
        arg[l] = z[l];
        term[l] = R(1);
        total[l] = R(1);
    }
    for (int m = 1; m <= kMaxSeriesTerms; ++m) {
        const R f = R(1) / (R(4) * R(m) * R(m));
        const R before = total[L - 1];
        for (int l = 0; l < L; ++l) {
            term[l] = term[l] * arg[l] * f;
            total[l] = total[l] + term[l];
        }
        const R after = total[L - 1];
        if (after == before || after != after) break;
    }
    for (int l = 0; l < L; ++l) sum[l] = total[l];
}

template <class R>
R BesselI0Series(R z) {
    R sum;
    BesselI0Series<1>(&z, &sum);
    return sum;
}

// e^-y I0(y) for y >= 0.
template <class R>
R ScaledBesselI0(R y) {
    if (y <= kSeriesLimit<R>) return BesselI0Series(y * y) * std::exp(-y);
    // 1/sqrt(2 pi y) * sum_k ((2k-1)!!)^2 / (k! (8y)^k); the terms fall while
    // (2k-1)^2 < 8ky, far beyond the precision for y above the series limit.
    R term = R(1), sum = R(1);
    for (int k = 1; k < 64; ++k) {
        const R odd = R(2 * k - 1);
        term = term * (odd * odd) / (R(8 * k) * y);
        const R s = sum + term;
        if (s == sum) break;
        sum = s;
    }
    return sum / std::sqrt(R(kTwoPi) * y);
}

// The window value of a sample from its distance argument r = sqrt(1 - u^2).
template <class R>
class KaiserValues {
public:
    explicit KaiserValues(R beta) : beta_(beta), scaled_(std::fabs(beta) > kSeriesLimit<R>) {
        if (scaled_) {
            beta_ = std::fabs(beta);
            edgeScaled_ = ScaledBesselI0(beta_);
        } else {
            edge_ = BesselI0Series(beta * beta);
        }
    }
    // The value at sample 0, 1 / I0(beta).
    R AtStart() const { return scaled_ ? std::exp(-beta_) / edgeScaled_ : R(1) / edge_; }
    // Values of kLanes samples from their arguments r.
    void Values(const R* r, R* v) const {
        if (scaled_) {
            for (int l = 0; l < kLanes; ++l) {
                const R y = r[l] * beta_;
                v[l] = std::exp(y - beta_) * (ScaledBesselI0(y) / edgeScaled_);
            }
            return;
        }
        R z[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            const R rb = r[l] * beta_;
            z[l] = rb * rb;
        }
        BesselI0Series<kLanes>(z, v);
        for (int l = 0; l < kLanes; ++l) v[l] = v[l] / edge_;
    }

private:
    R beta_;
    bool scaled_;
    R edge_ = R(1), edgeScaled_ = R(1);
};

// sqrt(1 - u^2), with the difference and root in double for both precisions.
template <class R>
R DistanceArgument(R u) {
    const R uu = u * u;
    return static_cast<R>(std::sqrt(1.0 - static_cast<double>(uu)));
}

}  // namespace

template <class E>
errnum KaiserWin(E* x, sizenum n, RealOf<E> beta) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    const KaiserValues<R> values(beta);
    ScaleSample(x[0], values.AtStart());
    const R step = R(2) / R(n);
    const int64_t last = (int64_t{n} - 1) / 2;
    for (int64_t j0 = 1; j0 <= last; j0 += kLanes) {
        R r[kLanes], v[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            // lanes past the last sample repeat it, so the last lane holds
            // the largest argument
            const int64_t j = j0 + l <= last ? j0 + l : last;
            r[l] = DistanceArgument(R(1) - R(j) * step);
        }
        values.Values(r, v);
        for (int l = 0; l < kLanes && j0 + l <= last; ++l) {
            ScaleSample(x[j0 + l], v[l]);
            ScaleSample(x[n - (j0 + l)], v[l]);
        }
    }
    return kSuccess;
}

errnum ApplyPeriodicKaiserWindow(double* table, sizenum count, double beta) {
    if (count < 1) return kSamplesNotPositive;
    KaiserWin(table, count, beta);
    return kSuccess;
}

#define KOZEB_INSTANTIATE(E) template errnum KaiserWin<E>(E*, sizenum, RealOf<E>);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
